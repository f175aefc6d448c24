#pragma once

class QAbstractScrollArea;

namespace ui {

// Scroll bars a finger can work: as wide as a small touch key, with square arrow buttons of that size and a
// handle never shorter than a key. The desktop's thin ones are too narrow to hit on a touch screen.
inline constexpr int kTouchScrollBarWidth = 40;

void UseTouchScrollBars(QAbstractScrollArea* area);

} // namespace ui
