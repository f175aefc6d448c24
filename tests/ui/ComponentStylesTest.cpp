/*
 * Tests ui::SetComponentStyles, which walks a form's widgets and styles them by tag. Form tag 1
 * gives a dark background and tag 2 a light one. Panels tagged 1 are dark with white text and
 * panels tagged 2 are light. Labels tagged 3 get white text. Rounded buttons tagged 0 get a white
 * look and no focus. All other tag-and-type pairs are left alone, as are widgets inside a separate
 * window. Toggle buttons also stop checking themselves when tapped.
 */
#include "ui/ComponentStyles.h"
#include "core/Colors.h"
#include "ui/Panel.h"
#include "ui/RoundedButton.h"

#include <QDialog>
#include <QLabel>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

using ui::Panel;
using ui::RoundedButton;
using ui::RoundedToggleButton;
using ui::SetTag;

namespace {

template <class W> W* tagged(QWidget* parent, int tag) {
    auto* widget = new W(parent);
    SetTag(widget, tag);
    return widget;
}

QColor windowOf(const QWidget* w) {
    return w->palette().color(QPalette::Window);
}

QColor textOf(const QWidget* w) {
    return w->palette().color(QPalette::WindowText);
}

// The expected colours are built from integers with core::toQColor, the same way as the style
// code.
const QColor kDark = core::toQColor(0x414141);
const QColor kLight = core::toQColor(0xEEEEEE);
const QColor kWhite = Qt::white;

} // namespace

TEST(ComponentStyles, EachTagStylesOnlyItsKindOfControl) {
    QWidget form;
    SetTag(&form, 1);
    auto* darkPanel = tagged<Panel>(&form, 1);
    auto* lightPanel = tagged<Panel>(&form, 2);
    auto* panelTag3 = tagged<Panel>(&form, 3);
    auto* whiteLabel = tagged<QLabel>(darkPanel, 3); // controls inside panels count too
    auto* labelTag1 = tagged<QLabel>(&form, 1);
    auto* button = tagged<RoundedButton>(lightPanel, 0);
    auto* buttonTag1 = tagged<RoundedButton>(&form, 1);
    auto* buttonTag2 = tagged<RoundedButton>(&form, 2);
    auto* buttonTag99 = tagged<RoundedButton>(&form, 99);
    auto* panelTag99 = tagged<Panel>(&form, 99);
    // A QDialog child is its own window, so its button checks that the walk does not reach into
    // it.
    auto* otherWindow = new QDialog(&form);
    auto* buttonInOtherWindow = tagged<RoundedButton>(otherWindow, 0);
    const ui::RoundedButtonLook defaultLook;

    ui::SetComponentStyles(&form);

    EXPECT_EQ(windowOf(&form), kDark);
    EXPECT_TRUE(form.autoFillBackground());
    EXPECT_EQ(windowOf(darkPanel), kDark);
    EXPECT_EQ(textOf(darkPanel), kWhite);
    EXPECT_EQ(windowOf(lightPanel), kLight);
    EXPECT_EQ(textOf(whiteLabel), kWhite);
    // Left alone: no colours of their own (they show their parent's).
    for (QWidget* untouched : {static_cast<QWidget*>(panelTag3), static_cast<QWidget*>(panelTag99),
                               static_cast<QWidget*>(labelTag1)})
        EXPECT_FALSE(untouched->testAttribute(Qt::WA_SetPalette)) << untouched->metaObject()->className();

    EXPECT_EQ(button->Look().Color, 0xFFFFFF);
    EXPECT_EQ(button->Look().BevelColor, 0xC0C0C0);
    EXPECT_EQ(button->Look().FocusColor, 0xC0C0C0);
    EXPECT_EQ(button->Look().GlowPercentage, 60);
    EXPECT_FALSE(button->Look().ShowFocus);
    EXPECT_EQ(button->focusPolicy(), Qt::NoFocus);
    for (RoundedButton* untouched : {buttonTag1, buttonTag2, buttonTag99, buttonInOtherWindow}) {
        EXPECT_EQ(untouched->Look().Color, defaultLook.Color);
        // An unstyled button keeps a focus policy other than NoFocus.
        EXPECT_NE(untouched->focusPolicy(), Qt::NoFocus);
    }
}

TEST(ComponentStyles, FormTagsChooseTheBackground) {
    QWidget light;
    SetTag(&light, 2);
    ui::SetComponentStyles(&light);
    EXPECT_EQ(windowOf(&light), kLight);

    QWidget plain;
    const QColor before = windowOf(&plain);
    ui::SetComponentStyles(&plain);
    EXPECT_EQ(windowOf(&plain), before);
    // An untagged form keeps its palette and does not turn on background filling.
    EXPECT_FALSE(plain.autoFillBackground());
}

TEST(ComponentStyles, ToggleButtonsStopTogglingThemselves) {
    QWidget form;
    auto* toggle = tagged<RoundedToggleButton>(&form, 0);
    ui::SetComponentStyles(&form);
    const ui::RoundedButtonLook& look = toggle->Look();
    EXPECT_EQ(look.Color, 0xFFFFFF);
    EXPECT_EQ(look.ColorDown, 0xFBCD82);
    EXPECT_EQ(look.ColorDisabled, 0x919191);
    EXPECT_EQ(look.BevelColorDown, 0xF9B646);
    EXPECT_EQ(look.BevelColorDisabled, 0x808080);
    EXPECT_EQ(look.BevelWidth, 1);
    EXPECT_EQ(look.BorderColor, 0xC0C0C0);
    EXPECT_EQ(toggle->focusPolicy(), Qt::NoFocus);

    // A tap clicks but leaves the button up: the screen decides when it is down.
    form.show();
    QSignalSpy clicks(toggle, &QAbstractButton::clicked);
    QTest::mouseClick(toggle, Qt::LeftButton);
    EXPECT_EQ(clicks.count(), 1);
    // The click is emitted, but the button stays unchecked.
    EXPECT_FALSE(toggle->isChecked());
    // Checking it from code still works.
    toggle->setChecked(true);
    EXPECT_TRUE(toggle->isChecked());
}
