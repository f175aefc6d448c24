#pragma once

class QWidget;

namespace ui {

class Panel;

// The dark bar along the bottom of a full-screen dialog that holds its buttons, 70 pixels high; a tap on it
// takes the focus.
Panel* BottomBar(QWidget* form);

} // namespace ui
