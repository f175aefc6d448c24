#pragma once

class QWidget;

namespace ui {

// A station without a window manager draws no window frames, so a dark dialog over the dark floor plan has
// no edge. This draws one inside the dialog, over the rim of its controls: a thin black line round a silver
// band, the border colour of the touch buttons. It follows the dialog's size.
void ShowFrameInside(QWidget* dialog);

} // namespace ui
