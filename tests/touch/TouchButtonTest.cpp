/*
 * Tests TouchKey and GlossyButton. It checks how a key's look sets its glyph style and light and
 * shadow colours, and that a key keeps its first non-empty caption. It also checks that neither
 * kind of button takes the focus, and that grouped keys on one parent act like radio buttons.
 * Further cases cover when a click fires and a key stays down, hover tracking, and the pixels
 * painted for each state.
 */
#include "touch/GlossyButton.h"
#include "touch/TouchKey.h"
#include "touch/TouchPanel.h"

#include <QEnterEvent>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

using namespace touch;

TEST(TouchKey, LooksSetStyleAndColoursFromTheFaceColour) {
    const QColor red(0xCC, 0x60, 0x60);
    struct Case {
        TouchKeyStyle look;
        GlyphButtonStyle style;
        QColor light;
        QColor shadow;
    };
    // Standard and curve-in looks keep a white light and black shadow, while flat makes both
    // black. Curve-out takes the face colour as its shadow, even when the face colour is given
    // after the look.
    const Case cases[] = {
        {tbsStandard, bsNormal, Qt::white, Qt::black},
        {tbsFlat, bsNormal, Qt::black, Qt::black},
        {tbsCurveOut, bsKDE, Qt::white, red},
        {tbsCurveIn, bsModern, Qt::white, Qt::black},
    };
    for (const Case& c : cases) {
        TouchKey key;
        key.SetButtonStyle(c.look);
        key.SetFaceColor(red); // forms may give the colour after the look
        EXPECT_EQ(key.Style(), c.style) << c.look;
        EXPECT_EQ(key.Color(), red) << c.look;
        EXPECT_EQ(key.LightColor(), c.light) << c.look;
        EXPECT_EQ(key.ShadowColor(), c.shadow) << c.look;
    }

    // Without a look the key keeps the colours it was given.
    TouchKey status;
    // With no look set, SetFaceColor leaves the white colour, the normal style and the black
    // shadow untouched.
    status.SetColor(Qt::white);
    status.SetFaceColor(red);
    EXPECT_EQ(status.Color(), QColor(Qt::white));
    EXPECT_EQ(status.Style(), bsNormal);
    EXPECT_EQ(status.ShadowColor(), QColor(Qt::black));
}

TEST(TouchKey, RemembersItsFirstCaption) {
    TouchKey key;
    // An empty caption does not count as the first caption. "7" does, and later captions change
    // only Caption.
    key.SetCaption(QString());
    key.SetCaption(QStringLiteral("7"));
    key.SetCaption(QStringLiteral("&"));
    EXPECT_EQ(key.Caption(), QStringLiteral("&"));
    EXPECT_EQ(key.OriginalCaption(), QStringLiteral("7"));
}

TEST(TouchKeys, NeverTakeTheFocus) {
    QWidget form;
    auto* edit = new QLineEdit(&form);
    auto* key = new TouchKey(&form);
    auto* smooth = new GlossyButton(QStringLiteral("OK"), &form);
    key->move(0, 40);
    smooth->move(200, 40);
    form.show();
    form.activateWindow();
    // The form must be active before setFocus gives the edit a focus that hasFocus can report.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    edit->setFocus();
    QTest::mouseClick(key, Qt::LeftButton);
    QTest::mouseClick(smooth, Qt::LeftButton);
    EXPECT_TRUE(edit->hasFocus());
    EXPECT_EQ(key->focusPolicy(), Qt::NoFocus);
    EXPECT_EQ(smooth->focusPolicy(), Qt::NoFocus);
}

// Three status keys of one group and a plain key on one form, and a key of the same group on another.
class KeyGroupTest : public ::testing::Test {
protected:
    // status[1] starts down, and elsewhere starts down with the same group index on another
    // parent, so its state shows whether the grouping crosses parents.
    KeyGroupTest() {
        for (int i = 0; i < 3; ++i) {
            status[i] = new TouchKey(&form);
            status[i]->SetGroupIndex(1);
        }
        status[1]->SetDown(true);
        plain = new TouchKey(&form);
        elsewhere = new TouchKey(&otherForm);
        elsewhere->SetGroupIndex(1);
        elsewhere->SetDown(true);
    }

    // Order of the digits is status[0..2], plain, elsewhere; the starting state reads "01001".
    std::string Downs() const {
        std::string downs;
        for (const TouchKey* key : status)
            downs += key->Down() ? '1' : '0';
        return downs + (plain->Down() ? "1" : "0") + (elsewhere->Down() ? "1" : "0");
    }

    QWidget form;
    QWidget otherForm;
    TouchKey* status[3];
    TouchKey* plain;
    TouchKey* elsewhere;
};

TEST_F(KeyGroupTest, TapsMoveTheDownKeyWithinItsParentOnly) {
    QSignalSpy clicks(status[2], &GlyphButton::clicked);
    // The down key moves from status[1] to status[2], while elsewhere stays down because its
    // parent differs.
    QTest::mouseClick(status[2], Qt::LeftButton);
    EXPECT_EQ(Downs(), "00101");
    EXPECT_EQ(clicks.count(), 1);

    // Tapping the down key again still clicks but leaves it down.
    QTest::mouseClick(status[2], Qt::LeftButton);
    EXPECT_EQ(Downs(), "00101");
    EXPECT_EQ(clicks.count(), 2);

    // A key that allows all up comes up on its press; its click sees it up.
    status[2]->SetAllowAllUp(true);
    bool downAtClick = true;
    // The lambda reads the key's state at the moment clicked fires.
    QObject::connect(status[2], &GlyphButton::clicked, [&] { downAtClick = status[2]->Down(); });
    QTest::mouseClick(status[2], Qt::LeftButton);
    EXPECT_FALSE(downAtClick);
    EXPECT_EQ(Downs(), "00001");
}

TEST_F(KeyGroupTest, PlainKeyIsDownFromPressUntilAfterItsClick) {
    bool downAtClick = false;
    // The plain key has no group, so it is down from the press until after clicked, then up again,
    // back to "01001".
    QObject::connect(plain, &GlyphButton::clicked, [&] { downAtClick = plain->Down(); });
    QTest::mousePress(plain, Qt::LeftButton);
    EXPECT_TRUE(plain->Down());
    QTest::mouseRelease(plain, Qt::LeftButton);
    EXPECT_TRUE(downAtClick);
    EXPECT_EQ(Downs(), "01001");
}

TEST_F(KeyGroupTest, ClicksOnlyForTheLeftButtonReleasedOverTheKey) {
    QSignalSpy clicks(plain, &GlyphButton::clicked);
    // A right-button click neither clicks nor leaves the key down.
    QTest::mouseClick(plain, Qt::RightButton);
    EXPECT_EQ(clicks.count(), 0);
    EXPECT_FALSE(plain->Down());

    QTest::mousePress(plain, Qt::LeftButton);
    // Releasing five pixels past the right edge counts as leaving the key, so no click happens and
    // the key comes up.
    QTest::mouseRelease(plain, Qt::LeftButton, {}, QPoint(plain->width() + 5, 5));
    EXPECT_EQ(clicks.count(), 0);
    EXPECT_FALSE(plain->Down());
}

TEST_F(KeyGroupTest, DoubleTapClicksTwice) {
    // The window system sends press, release, double click, release.
    QSignalSpy clicks(plain, &GlyphButton::clicked);
    // mouseClick gives the first press and release; the double-click event then acts as the second
    // press.
    QTest::mouseClick(plain, Qt::LeftButton);
    QTest::mouseDClick(plain, Qt::LeftButton);
    QTest::mouseRelease(plain, Qt::LeftButton);
    EXPECT_EQ(clicks.count(), 2);
    EXPECT_FALSE(plain->Down());
}

TEST(TouchKey, PointerColoursOnlyWhenHoverIsEnabled) {
    QWidget form;
    auto* key = new TouchKey(&form);
    key->SetHotTrackColor(Qt::yellow);
    form.show();
    // One position given as local, scene and global coordinates.
    QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
    QApplication::sendEvent(key, &enter);
    // The enter event is ignored while hover is off, even with a hot-track colour set.
    EXPECT_FALSE(key->MouseIn());
    key->SetHoverEnabled(true);
    QApplication::sendEvent(key, &enter);
    EXPECT_TRUE(key->MouseIn());
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(key, &leave);
    EXPECT_FALSE(key->MouseIn());
}

namespace {

// Samples the pixel at the horizontal middle, six pixels above the bottom edge, where the
// curve-out fade ends near the face colour. grab renders the widget without showing it.
QColor Centre(QWidget& widget) {
    const QImage image = widget.grab().toImage();
    return image.pixelColor(image.width() / 2, image.height() - 6);
}

} // namespace

TEST(TouchKey, PaintsTheFaceOfItsState) {
    // A curve-out digit key: solid ColorWhenDown while down; a disabled key paints up, its fade ending in the
    // face colour at the bottom.
    TouchKey digit;
    digit.resize(50, 50);
    digit.SetButtonStyle(tbsCurveOut);
    digit.SetFaceColor(QColor(0, 128, 0));
    digit.SetColorWhenDown(clBtnShadow);
    digit.SetDown(true);
    EXPECT_EQ(Centre(digit), clBtnShadow);
    digit.setEnabled(false);
    const QColor disabled = Centre(digit);
    EXPECT_NE(disabled, clBtnShadow);
    // The disabled key paints its up face, which ends in the green face colour, so green outweighs
    // red.
    EXPECT_GT(disabled.green(), disabled.red());

    // A flat cancel key: black rim around a solid face.
    TouchKey cancel;
    cancel.resize(125, 50);
    cancel.SetButtonStyle(tbsFlat);
    cancel.SetFaceColor(QColor(196, 0, 0));
    const QImage image = cancel.grab().toImage();
    // Columns 0 and 124 are the left and right edges of the 125-pixel-wide key, so they show the
    // black rim; (10, 3) lies inside the face.
    EXPECT_EQ(image.pixelColor(0, 20), QColor(Qt::black));
    EXPECT_EQ(image.pixelColor(124, 20), QColor(Qt::black));
    EXPECT_EQ(image.pixelColor(10, 3), QColor(196, 0, 0));
}

TEST(GlossyButton, ClicksAndShowsPressed) {
    GlossyButton button(QStringLiteral("Tables"));
    button.resize(464, 76);
    QSignalSpy clicks(&button, &QAbstractButton::clicked);
    const QColor up = Centre(button);
    QTest::mousePress(&button, Qt::LeftButton);
    // Pressing alone must change the painted face, before any release.
    EXPECT_NE(Centre(button), up);
    QTest::mouseRelease(&button, Qt::LeftButton);
    EXPECT_EQ(clicks.count(), 1);
    button.SetColor(QColor(0x82, 0xCD, 0xFB));
    // The light blue colour must show in the painted face, with more blue than red.
    EXPECT_GT(Centre(button).blue(), Centre(button).red());
}
