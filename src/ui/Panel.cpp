/*
 * Fills its own background, so the window colour of its palette shows.
 */
#include "ui/Panel.h"

namespace ui {

Panel::Panel(QWidget* parent) : QFrame(parent) {
    setAutoFillBackground(true);
}

} // namespace ui
