#pragma once

class QLabel;
class QWidget;

namespace ui {

// The strip that AddTitleStrip puts above a dialog's controls.
inline constexpr int kTitleStripHeight = 32;

// A station without a window manager draws no title bars, so a dialog whose title tells the user something
// ("Enter PIN", "Table Number: 8") shows it inside: white bold text on the station's dark title colour across
// the dialog's top, following the title when it changes. The dialog keeps that strip free of its own
// controls.
QLabel* ShowTitleInside(QWidget* dialog, int height);

// For a dialog already built: moves its controls down by the strip's height (or widens its layout's top
// margin by it), makes the dialog that much taller and shows the title in the strip. Called before the
// frame is drawn inside, which then takes the new size.
QLabel* AddTitleStrip(QWidget* dialog);

} // namespace ui
