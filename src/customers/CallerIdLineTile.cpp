/*
 * Builds a fixed-size tile for one caller-ID line. On the left is a coloured status square holding
 * the line number and a key picture; to its right is a toggling button that shows the caller. The
 * panel numbers the tile with SetLineNumber and then passes each poll's row to UpdateStatus.
 * UpdateStatus picks the caption and whether the button is enabled, then hands the status to
 * SetLineStatus for the colour and the key. The button's down state is the tile's "held here"
 * flag, and the key's visibility left by one update is read back as "taken" on the next.
 */
#include "customers/CallerIdLineTile.h"

#include "touch/GlyphButton.h"
#include "ui/ApplicationColors.h"
#include "ui/Fonts.h"

#include <QLabel>
#include <QPainter>
#include <QPainterPath>

namespace customers {
namespace {

// A small gold key lying on its side.
QPixmap KeyPicture() {
    // The picture is 20 by 15 pixels, the same size the constructor gives imageKey, so it shows
    // unscaled.
    QPixmap picture(20, 15);
    picture.fill(Qt::transparent);
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(0x80, 0x60, 0x00), 1.2));
    p.setBrush(QColor(0xF0, 0xC0, 0x30));
    p.drawEllipse(QRectF(1, 3, 8, 8));
    QPainterPath blade;
    blade.addRect(QRectF(8.5, 6, 10, 2.5));
    blade.addRect(QRectF(14, 8.5, 2, 3));
    blade.addRect(QRectF(17, 8.5, 1.5, 2.5));
    // simplified() merges the overlapping blade and teeth rectangles into one outline, so the pen
    // draws no seams between them.
    p.drawPath(blade.simplified());
    p.setBrush(Qt::white);
    // The white circle drawn last over the bow makes the key's hole.
    p.drawEllipse(QRectF(3.5, 5.5, 3, 3));
    return picture;
}

} // namespace

CallerIdLineTile::CallerIdLineTile(QWidget* parent) : QWidget(parent) {
    setFixedSize(kWidth, kHeight);
    ShapeStatus = new QWidget(this);
    // The square is 42 wide and spans the full height; the button starts at x 42 and takes the
    // remaining 142 of the 184-pixel width.
    ShapeStatus->setGeometry(0, 0, 42, kHeight);
    ShapeStatus->setAutoFillBackground(true);
    labLineNumber = new QLabel(ShapeStatus);
    labLineNumber->setGeometry(0, 0, 42, 34);
    labLineNumber->setAlignment(Qt::AlignCenter);
    labLineNumber->setFont(ui::ArialFont(19, true));
    labLineNumber->setStyleSheet(QStringLiteral("color: black"));
    imageKey = new QLabel(ShapeStatus);
    // The key sits below the number label, which ends at y 34, and its bottom at y 46 stays inside
    // the 48-pixel square.
    imageKey->setGeometry(11, 31, 20, 15);
    imageKey->setPixmap(KeyPicture());
    imageKey->hide();

    btnLine = new touch::GlyphButton(this);
    btnLine->setGeometry(42, 0, 142, kHeight);
    btnLine->SetColor(Qt::white);
    btnLine->SetColorWhenDown(QColor(0xCC, 0xE4, 0xFF)); // the line this station holds
    btnLine->SetAlignment(touch::taLeftJustify);
    btnLine->SetWordWrap(true);
    btnLine->setFont(ui::ArialFont(13));
    btnLine->SetGroupIndex(1);
    btnLine->SetAllowAllUp(true);
    // The button stays disabled until UpdateStatus sees a phone on the line.
    btnLine->setEnabled(false);
    // The line number is parsed back from the label, so a tap on an unnumbered tile reports 0.
    connect(btnLine, &touch::GlyphButton::clicked, this, [this] { emit LineTapped(LineNumber()); });
    // Status 0 paints the square white and hides the key; the whole tile stays hidden until
    // SetLineNumber shows it.
    SetLineStatus(0);
    hide();
}

void CallerIdLineTile::SetLineNumber(int line) {
    labLineNumber->setText(QString::number(line));
    // Numbering a tile also blanks any caption left from before.
    btnLine->SetCaption(QString());
    show();
}

int CallerIdLineTile::LineNumber() const {
    bool ok = false;
    // An empty or non-numeric label gives 0 rather than a parse result.
    const int line = labLineNumber->text().toInt(&ok);
    return ok ? line : 0;
}

QString CallerIdLineTile::LineCaption() const {
    return btnLine->Caption();
}

void CallerIdLineTile::SetLineCaption(const QString& text) {
    btnLine->SetCaption(text);
}

void CallerIdLineTile::UpdateStatus(const QString& name, const QString& phone, int status) {
    // An empty phone means no call on the line: the tile is let up, disabled, blanked and turned
    // white.
    if (phone.isEmpty()) {
        SetPressed(false);
        btnLine->setEnabled(false);
        SetLineCaption(QString());
        SetLineStatus(0);
        return;
    }
    btnLine->setEnabled(true);
    // A line taken at the last update and not held here was answered at another station.
    if (KeyShown() && !Pressed()) {
        SetLineCaption(QStringLiteral("Call Answered"));
        btnLine->setEnabled(false);
    } else {
        // The caption is two lines, the name and then the phone, which the word-wrapping button
        // shows stacked.
        SetLineCaption(name + QLatin1Char('\n') + phone);
    }
    // This runs after the caption is chosen, so the key check above saw the previous update's
    // status. A row turning to status 5 shows the key from this call and is judged taken on the
    // next poll.
    SetLineStatus(status);
}

void CallerIdLineTile::SetLineStatus(int status) {
    // Only status 5 shows the key; every other value, unknown ones included, hides it.
    imageKey->setVisible(status == 5);
    switch (status) {
    case 0:
    case 1:
    case 2:
        m_statusColor = Qt::white;
        break;
    case 3:
        m_statusColor = Qt::yellow;
        break;
    case 4:
        m_statusColor = Qt::red;
        break;
    case 5:
        // For status 5, the square takes the down colour while this station holds the line, and
        // silver otherwise.
        m_statusColor = Pressed() ? core::toQColor(ui::gnColorWhenDown) : touch::clSilver;
        break;
    default:
        // An unknown status leaves m_statusColor and the square's palette unchanged, so the square
        // keeps its last colour.
        return;
    }
    // The Window role of the palette is what autoFillBackground paints, so this recolours the
    // square.
    QPalette palette = ShapeStatus->palette();
    palette.setColor(QPalette::Window, m_statusColor);
    ShapeStatus->setPalette(palette);
}

bool CallerIdLineTile::Pressed() const {
    return btnLine->Down();
}

void CallerIdLineTile::SetPressed(bool pressed) {
    btnLine->SetDown(pressed);
}

bool CallerIdLineTile::KeyShown() const {
    // isHidden is used instead of isVisible, so the answer does not depend on whether the tile or
    // panel itself is shown.
    return !imageKey->isHidden();
}

QColor CallerIdLineTile::StatusColor() const {
    return m_statusColor;
}

} // namespace customers
