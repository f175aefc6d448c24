/*
 * Makes the dark, 70-pixel button bar for the bottom of a dialog; its click focus policy lets a
 * tap on the bar take the focus.
 */
#include "ui/BottomBar.h"

#include "core/Colors.h"
#include "ui/Panel.h"

#include <QWidget>

namespace ui {

Panel* BottomBar(QWidget* form) {
    auto* bar = new Panel(form);
    bar->setFixedHeight(70);
    bar->setAutoFillBackground(true);
    QPalette dark = bar->palette();
    dark.setColor(QPalette::Window, core::toQColor(0x333333));
    bar->setPalette(dark);
    bar->setFocusPolicy(Qt::ClickFocus);
    return bar;
}

} // namespace ui
