#pragma once

class QWidget;

namespace ui {

// Makes a borderless screen cover the available area of the screen its owner is on (its own screen when it
// has no owner): maximised, and sized to that area as well, since a station without a window manager does
// not maximise windows.
void FillTheScreen(QWidget& form, QWidget* owner);

} // namespace ui
