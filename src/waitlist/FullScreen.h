#pragma once

class QWidget;

namespace ui {
class Panel;
}

namespace waitlist {

// The dark bar along the bottom of a full-screen wait-list screen that holds its buttons, 70 pixels high; a
// tap on it takes the focus.
ui::Panel* BottomBar(QWidget* form);

} // namespace waitlist
