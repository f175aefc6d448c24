/*
 * Applies the touch look by walking a form's widget tree: each control that is not in another
 * window is styled by its Tag and kind, and then its own children are walked. The Tag lives in a
 * dynamic property, and each colour change sets one role on a copy of the widget's palette.
 */
#include "ui/ComponentStyles.h"

#include "core/Colors.h"
#include "ui/Panel.h"
#include "ui/RoundedButton.h"

#include <QLabel>

namespace ui {
namespace {

constexpr core::StoredColor kDarkGrey = 0x414141;
constexpr core::StoredColor kLightGrey = 0xEEEEEE;
constexpr core::StoredColor kWhite = 0xFFFFFF;
constexpr core::StoredColor kSilver = 0xC0C0C0;
constexpr int kLeftAlone = 99;

void setColor(QWidget* widget, QPalette::ColorRole role, core::StoredColor color) {
    QPalette palette = widget->palette();
    palette.setColor(role, core::toQColor(color));
    widget->setPalette(palette);
}

void fill(QWidget* widget, core::StoredColor color) {
    // Without auto-fill, the Window colour set next would not be painted behind the widget.
    widget->setAutoFillBackground(true);
    setColor(widget, QPalette::Window, color);
}

void styleSmoothButton(RoundedButton* button) {
    RoundedButtonLook look = button->Look();
    look.GlowPercentage = 60;
    look.FocusColor = kSilver;
    // A toggle button gets the fuller look and no longer toggles by itself on a click.
    if (auto* toggle = qobject_cast<RoundedToggleButton*>(button)) {
        toggle->SetAutoToggle(false);
        look.BevelColor = kSilver;
        look.BevelColorDisabled = 0x808080;
        look.BevelWidth = 1;
        look.BorderColor = kSilver;
        look.Color = kWhite;
        look.ColorDisabled = 0x919191;
        look.ColorDown = 0xFBCD82;
        look.BevelColorDown = 0xF9B646;
    } else {
        look.Color = kWhite;
        look.BevelColor = kSilver;
    }
    look.ShowFocus = false;
    button->SetLook(look);
    // With no focus, a tap on the button leaves the focus where it was.
    button->setFocusPolicy(Qt::NoFocus);
}

void styleControl(QWidget* control) {
    const int tag = Tag(control);
    switch (tag) {
    case kLeftAlone:
        // Tags 1 to 3 and 99 never reach the button styling below, so a button carrying one of
        // these tags keeps its own look.
        return;
    case 1:
        if (qobject_cast<Panel*>(control)) {
            fill(control, kDarkGrey);
            setColor(control, QPalette::WindowText, kWhite);
        }
        return;
    case 2:
        if (qobject_cast<Panel*>(control))
            fill(control, kLightGrey);
        return;
    case 3:
        if (qobject_cast<QLabel*>(control))
            setColor(control, QPalette::WindowText, kWhite);
        return;
    default:
        if (auto* button = qobject_cast<RoundedButton*>(control))
            styleSmoothButton(button);
    }
}

void styleControlsOf(QWidget* parent) {
    for (QObject* child : parent->children()) {
        auto* control = qobject_cast<QWidget*>(child);
        // Other windows, and everything under them, are skipped.
        if (!control || control->isWindow())
            continue;
        styleControl(control);
        // Children are walked whatever the tag, so tag 99 spares only the control itself, not what
        // it holds.
        styleControlsOf(control);
    }
}

} // namespace

void SetTag(QWidget* widget, int tag) {
    widget->setProperty("Tag", tag);
}

int Tag(const QWidget* widget) {
    // An unset property gives an invalid variant, which converts to 0.
    return widget->property("Tag").toInt();
}

void SetComponentStyles(QWidget* form) {
    if (Tag(form) == 1)
        fill(form, kDarkGrey);
    else if (Tag(form) == 2)
        fill(form, kLightGrey);
    styleControlsOf(form);
}

} // namespace ui
