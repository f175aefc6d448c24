#pragma once

class QWidget;

namespace app {
class TPanel;
}

namespace waitlist {

// Makes a borderless screen cover the screen its owner is on: maximised, and sized to the screen as well,
// since a station without a window manager does not maximise windows.
void FillTheScreen(QWidget& form, QWidget* owner);

// The dark bar along the bottom of such a screen that holds its buttons, 70 pixels high; a tap on it takes
// the focus.
app::TPanel* BottomBar(QWidget* form);

} // namespace waitlist
