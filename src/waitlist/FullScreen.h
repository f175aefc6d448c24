#pragma once

class QWidget;

namespace waitlist {

// Makes a borderless screen cover the screen its owner is on: maximised, and sized to the screen as well,
// since a station without a window manager does not maximise windows.
void FillTheScreen(QWidget& form, QWidget* owner);

} // namespace waitlist
