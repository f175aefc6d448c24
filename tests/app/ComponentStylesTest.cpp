/*
 * Tests SetComponentStyles: which tag on which kind of control gets which colours or button look,
 * that untagged or other-window controls are left alone, and that styled toggle buttons no longer
 * check themselves.
 */
#include "app/ComponentStyles.h"
#include "app/SmoothControls.h"
#include "core/Colors.h"

#include <QDialog>
#include <QLabel>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

using app::SetTag;
using app::TPanel;
using app::TSmoothButton;
using app::TSmoothToggleButton;

namespace {

// Creates a widget of type W under the parent and gives it the tag.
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

const QColor kDark = core::toQColor(0x414141);
const QColor kLight = core::toQColor(0xEEEEEE);
const QColor kWhite = Qt::white;

} // namespace

TEST(ComponentStyles, EachTagStylesOnlyItsKindOfControl) {
    QWidget form;
    SetTag(&form, 1);
    auto* darkPanel = tagged<TPanel>(&form, 1);
    auto* lightPanel = tagged<TPanel>(&form, 2);
    auto* panelTag3 = tagged<TPanel>(&form, 3);
    // Nested inside a panel, yet styled all the same, so the search goes through the whole child
    // tree.
    auto* whiteLabel = tagged<QLabel>(darkPanel, 3); // controls inside panels count too
    auto* labelTag1 = tagged<QLabel>(&form, 1);
    auto* button = tagged<TSmoothButton>(lightPanel, 0);
    auto* buttonTag1 = tagged<TSmoothButton>(&form, 1);
    auto* buttonTag2 = tagged<TSmoothButton>(&form, 2);
    auto* buttonTag99 = tagged<TSmoothButton>(&form, 99);
    auto* panelTag99 = tagged<TPanel>(&form, 99);
    // A QDialog child is a window of its own, so the form's styling does not reach the button
    // inside it.
    auto* otherWindow = new QDialog(&form);
    auto* buttonInOtherWindow = tagged<TSmoothButton>(otherWindow, 0);
    // A default look to compare untouched buttons against.
    const app::TSmoothButtonLook defaultLook;

    app::SetComponentStyles(&form);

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

    // A tag-0 button gets the fixed look and loses focus. Buttons tagged 1, 2 or 99 keep the
    // default look and their focus.
    EXPECT_EQ(button->Look().Color, 0xFFFFFF);
    EXPECT_EQ(button->Look().BevelColor, 0xC0C0C0);
    EXPECT_EQ(button->Look().FocusColor, 0xC0C0C0);
    EXPECT_EQ(button->Look().GlowPercentage, 60);
    EXPECT_FALSE(button->Look().ShowFocus);
    EXPECT_EQ(button->focusPolicy(), Qt::NoFocus);
    for (TSmoothButton* untouched : {buttonTag1, buttonTag2, buttonTag99, buttonInOtherWindow}) {
        EXPECT_EQ(untouched->Look().Color, defaultLook.Color);
        EXPECT_NE(untouched->focusPolicy(), Qt::NoFocus);
    }
}

TEST(ComponentStyles, FormTagsChooseTheBackground) {
    QWidget light;
    SetTag(&light, 2);
    app::SetComponentStyles(&light);
    EXPECT_EQ(windowOf(&light), kLight);

    // An untagged form keeps its palette and does not turn on background filling.
    QWidget plain;
    const QColor before = windowOf(&plain);
    app::SetComponentStyles(&plain);
    EXPECT_EQ(windowOf(&plain), before);
    EXPECT_FALSE(plain.autoFillBackground());
}

TEST(ComponentStyles, ToggleButtonsStopTogglingThemselves) {
    QWidget form;
    auto* toggle = tagged<TSmoothToggleButton>(&form, 0);
    app::SetComponentStyles(&form);
    const app::TSmoothButtonLook& look = toggle->Look();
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
    // A real click on the shown form: the clicked signal fires once, but the button stays
    // unchecked until setChecked is called.
    QTest::mouseClick(toggle, Qt::LeftButton);
    EXPECT_EQ(clicks.count(), 1);
    EXPECT_FALSE(toggle->isChecked());
    toggle->setChecked(true);
    EXPECT_TRUE(toggle->isChecked());
}
