#pragma once

class QLabel;
class QWidget;

namespace ui {

// A station without a window manager draws no title bars, so a dialog whose title tells the user something
// ("Enter PIN", "Table Number: 8") shows it inside: white bold text across the dialog's top, following the
// title when it changes. The dialog keeps that strip free of its own controls.
QLabel* ShowTitleInside(QWidget* dialog, int height);

} // namespace ui
