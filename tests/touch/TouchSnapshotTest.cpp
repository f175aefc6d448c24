/*
 * Two snapshot tests build touch-screen forms and save pictures of them as PNG files in
 * OVT_SNAPSHOT_DIR: one form shows TouchKey buttons in each look and state, the other shows
 * GlossyButton keys on nested TouchPanel panels. The helpers below create each widget with the
 * form or a panel as its Qt parent, so everything is deleted when the stack-allocated top panel
 * goes out of scope. Nothing is shown on screen, because grab() renders the widget tree directly.
 * The only assertion is that each picture could be written; the images are compared by eye.
 */
#include "touch/GlossyButton.h"
#include "touch/TouchKey.h"
#include "touch/TouchPanel.h"
#include "ui/Fonts.h"

#include <QDir>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <gtest/gtest.h>

using namespace touch;

namespace {

// Called once per picture, so the folder is created on demand. The mkpath result is not checked,
// but a missing folder makes the later save return false and the ASSERT fail. OVT_SNAPSHOT_DIR
// must expand to a string literal, because it is joined to "/%1.png" at compile time: "touch_keys"
// becomes "<dir>/touch_keys.png".
QString SnapshotPath(const QString& name) {
    QDir().mkpath(QStringLiteral(OVT_SNAPSHOT_DIR));
    return QStringLiteral(OVT_SNAPSHOT_DIR "/%1.png").arg(name);
}

// The label belongs to its parent. White text is used because every parent in these tests has a
// dark fill.
QLabel* Label(QWidget* parent, const QString& text, const QRect& where, int pixels, bool bold = true) {
    auto* label = new QLabel(text, parent);
    label->setFont(ui::ArialFont(pixels, bold));
    label->setStyleSheet(QStringLiteral("color: white"));
    label->setGeometry(where);
    return label;
}

// Up, disabled and down pictures of a day arrow on a transparent ground.
QImage ArrowStrip(bool pointsLeft) {
    // Three square cells of 24 pixels side by side give a 72×24 strip, and the TouchKey shows one
    // cell per state.
    const int cell = 24;
    QImage strip(cell * 3, cell, QImage::Format_ARGB32);
    strip.fill(Qt::transparent);
    QPainter p(&strip);
    p.setRenderHint(QPainter::Antialiasing);
    // The colours are indexed by cell, in the same order as the comment above: up, disabled, down.
    const QColor colours[] = {QColor(0x33, 0x33, 0x33), QColor(0xA0, 0xA0, 0xA0), Qt::black};
    for (int i = 0; i < 3; ++i) {
        QPainterPath arrow;
        // Each triangle is shifted by its cell's left edge (0, 24, 48), so the three shapes share
        // one drawing and differ only in colour.
        const qreal x = i * cell;
        if (pointsLeft) {
            // Tip at x+6 and base at x+17 from y 3 to 21, vertically centred on y 12 in the
            // 24-pixel cell. The right-pointing case mirrors these points.
            arrow.moveTo(x + 6, 12);
            arrow.lineTo(x + 17, 3);
            arrow.lineTo(x + 17, 21);
        } else {
            arrow.moveTo(x + 18, 12);
            arrow.lineTo(x + 7, 3);
            arrow.lineTo(x + 7, 21);
        }
        arrow.closeSubpath();
        p.fillPath(arrow, colours[i]);
    }
    return strip;
}

// Sets the look, face, caption, alignment and font shared by every key here. Callers then add
// state, colours or alignment of their own.
TouchKey* Key(QWidget* parent, const QString& caption, TouchKeyStyle look, const QColor& face,
              const QRect& where) {
    auto* key = new TouchKey(parent);
    key->SetButtonStyle(look);
    key->SetFaceColor(face);
    key->SetCaption(caption);
    key->SetAlignment(taCenter);
    key->setFont(ui::ArialFont(19, true));
    key->setGeometry(where);
    return key;
}

// One row of keys: up, down and disabled.
void StateRow(QWidget* parent, int top, const QString& title, const QString& caption, TouchKeyStyle look,
              const QColor& face, const QColor& text, int width, int height) {
    Label(parent, title, QRect(16, top, 200, height), 16);
    // Column x is 230 + state × (width + 16). For width 125 that gives 230, 371 and 512, the same
    // x values as the column headers of the first test.
    for (int state = 0; state < 3; ++state) {
        TouchKey* key =
            Key(parent, caption, look, face, QRect(230 + state * (width + 16), top, width, height));
        key->SetFontColor(text);
        // Only curve-out keys get a colour for the down state. The other looks receive a
        // default-constructed, invalid QColor.
        key->SetColorWhenDown(look == tbsCurveOut ? clBtnShadow : QColor());
        // State 0 is up and enabled, state 1 is down and enabled, and state 2 is disabled without
        // being down.
        key->SetDown(state == 1);
        key->setEnabled(state != 2);
    }
}

} // namespace

TEST(TouchSnapshots, TouchKeysInEveryLookAndState) {
    // The top panel has no parent and is never shown; its size sets the size of the saved picture.
    TouchPanel form;
    form.SetFillColor(QColor(0x46, 0x46, 0x46));
    form.resize(720, 620);
    Label(&form, QStringLiteral("up"), QRect(230, 8, 125, 24), 15, false);
    Label(&form, QStringLiteral("down"), QRect(371, 8, 125, 24), 15, false);
    Label(&form, QStringLiteral("disabled"), QRect(512, 8, 125, 24), 15, false);

    StateRow(&form, 40, QStringLiteral("Curve out: digits"), QStringLiteral("7"), tbsCurveOut, clBtnFace,
             Qt::black, 50, 50);
    StateRow(&form, 106, QStringLiteral("Curve in: Clear"), QStringLiteral("Backspace"), tbsCurveIn,
             QColor(0xCC, 0x60, 0x60), Qt::white, 125, 50);
    StateRow(&form, 172, QStringLiteral("Flat: Cancel"), QStringLiteral("Cancel"), tbsFlat,
             QColor(0xC4, 0, 0), Qt::white, 125, 50);
    StateRow(&form, 238, QStringLiteral("Standard"), QStringLiteral("Standard"), tbsStandard, clBtnFace,
             Qt::black, 125, 50);

    // The status keys of the wait dialogs: one group, white, silver when down, "Waiting" down.
    Label(&form, QStringLiteral("Status group"), QRect(16, 310, 200, 40), 16);
    const QString statuses[] = {QStringLiteral(" Not Yet Arrived"), QStringLiteral(" Waiting"),
                                QStringLiteral(" Cancelled")};
    for (int i = 0; i < 3; ++i) {
        // Rows are 46 pixels apart and 40 high, so the keys sit at y 310, 356 and 402 with a
        // 6-pixel gap.
        TouchKey* key = Key(&form, statuses[i], tbsNone, clBtnFace, QRect(230, 310 + i * 46, 185, 40));
        key->SetAlignment(taLeftJustify);
        key->SetColor(Qt::white);
        key->SetColorWhenDown(clSilver);
        // All three keys share group index 1, and only the middle one, " Waiting", is set down.
        key->SetGroupIndex(1);
        key->SetDown(i == 1);
    }

    // Day arrows: pictures without caption, up, down and disabled.
    Label(&form, QStringLiteral("Day arrows"), QRect(16, 462, 200, 40), 16);
    for (int state = 0; state < 3; ++state) {
        // Each arrow key has an empty caption, so only its glyph strip is drawn.
        TouchKey* arrow = Key(&form, QString(), tbsCurveOut, clBtnFace, QRect(230 + state * 66, 462, 50, 40));
        // The down key (state 1) gets a right-pointing strip and the up and disabled keys get
        // left-pointing ones.
        arrow->SetGlyph(ArrowStrip(state != 1));
        arrow->SetDown(state == 1);
        arrow->setEnabled(state != 2);
    }

    // Captions that do not fit: cut at the end, or wrapped.
    Label(&form, QStringLiteral("Caption fitting"), QRect(16, 530, 200, 62), 16);
    // A 70-pixel key cannot fit "Backspace" at 19 bold pixels, so this key shows the cut caption.
    Key(&form, QStringLiteral("Backspace"), tbsCurveIn, QColor(0xCC, 0x60, 0x60), QRect(230, 530, 70, 50))
        ->SetFontColor(Qt::white);
    TouchKey* wrapped = Key(&form, QStringLiteral("Search Name or Address"), tbsStandard, clBtnFace,
                            QRect(316, 530, 154, 62));
    // With wrapping on, the 154×62 key is tall enough for two lines of the long caption.
    wrapped->SetWordWrap(true);

    // grab() paints the unshown form and its children into a pixmap; save() returns false if the
    // file cannot be written.
    ASSERT_TRUE(form.grab().save(SnapshotPath(QStringLiteral("touch_keys"))));
}

TEST(TouchSnapshots, SmoothButtonsAndPanels) {
    // The main menu's arrangement at its design size, with a pad's coloured smooth keys below the menu.
    TouchPanel wallpaper;
    // 968×636 is the menu's design size. The top bar (0–74) and the bottom bar (601–636) fill its
    // full width.
    wallpaper.resize(968, 636);
    wallpaper.SetFillColor(QColor(0x99, 0x99, 0x99));
    wallpaper.SetBorderColor(QColor(0x33, 0x33, 0x33));
    wallpaper.SetRounding(10);

    auto* topBar = new TouchPanel(&wallpaper);
    topBar->SetFillColor(QColor(0x33, 0x33, 0x33));
    topBar->setGeometry(0, 0, 968, 74);
    Label(topBar, QStringLiteral("Tuesday, March 4, 2025"), QRect(16, 6, 500, 30), 24);
    Label(topBar, QStringLiteral("6:45 PM"), QRect(16, 38, 300, 30), 24);

    auto* buttons = new TouchPanel(&wallpaper);
    // An alpha of 200 lets the grey wallpaper show faintly through the menu panel.
    buttons->SetFillColor(QColor(0x41, 0x41, 0x41, 200));
    buttons->SetBorderColor(QColor(0x33, 0x33, 0x33));
    buttons->SetRounding(10);
    buttons->setGeometry(154, 90, 659, 414);
    Label(buttons, QStringLiteral("Table and Guest Management"), QRect(0, 10, 659, 34), 24)
        ->setAlignment(Qt::AlignCenter);
    const struct {
        const char* caption;
        QRect where;
    } menu[] = {
        {"Wait List and Reservations", {98, 53, 464, 76}},
        {"Tables", {98, 138, 464, 76}},
        {"Log Out", {98, 223, 227, 76}},
        {"Manager", {336, 223, 226, 76}},
        {"Time Clock", {98, 308, 227, 76}},
        {"Exit", {336, 308, 226, 76}},
    };
    // The buttons are created in array order, with the panel as parent.
    for (const auto& item : menu)
        (new GlossyButton(QString::fromLatin1(item.caption), buttons))->setGeometry(item.where);
    // Relies on findChildren listing the buttons in creation order, so index 1 is "Tables" (shown
    // down) and index 3 is "Manager" (disabled). The panel's label is a QLabel and is not counted.
    buttons->findChildren<GlossyButton*>().at(1)->setDown(true);
    buttons->findChildren<GlossyButton*>().at(3)->setEnabled(false);

    auto* keys = new TouchPanel(&wallpaper);
    keys->SetFillColor(QColor(0x41, 0x41, 0x41));
    keys->SetRounding(6);
    keys->setGeometry(154, 516, 659, 72);
    const QColor keyBlue(0x82, 0xCD, 0xFB);
    const struct {
        const char* caption;
        QColor color;
        int pixels;
        QRect where;
    } pad[] = {
        {"Cap", keyBlue, 15, {12, 12, 47, 48}},
        {"Shift", Qt::yellow, 15, {71, 12, 67, 48}},
        {"Copy", QColor(0xD9, 0xE8, 0xE8), 15, {150, 12, 49, 48}},
        {"OK", keyBlue, 29, {211, 12, 126, 48}},
        {"OK", Qt::white, 19, {349, 12, 145, 48}},
        {"Done", Qt::white, 19, {506, 12, 120, 48}},
    };
    for (const auto& item : pad) {
        // Unlike the menu buttons, pad keys get a colour and font of their own.
        auto* key = new GlossyButton(QString::fromLatin1(item.caption), keys);
        key->SetColor(item.color);
        key->setFont(ui::ArialFont(item.pixels, true));
        key->setGeometry(item.where);
    }

    auto* bottomBar = new TouchPanel(&wallpaper);
    bottomBar->SetFillColor(QColor(0x33, 0x33, 0x33));
    bottomBar->setGeometry(0, 601, 968, 35);
    // The 252-pixel label ends at x 952, leaving 16 pixels before the bar's right edge; the text
    // is aligned to the right inside it.
    Label(bottomBar, QStringLiteral("User: Pat Host"), QRect(700, 2, 252, 30), 21)
        ->setAlignment(Qt::AlignRight);

    ASSERT_TRUE(wallpaper.grab().save(SnapshotPath(QStringLiteral("glossy_buttons"))));
}
