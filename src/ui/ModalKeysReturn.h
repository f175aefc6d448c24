#pragma once

namespace ui {

// From now on, whenever a modal window of the program (a message box, a pad, any dialog run modally)
// closes, the window that opened it is made active again, so its focused field takes the keys: without a
// window manager nobody else does, and the keys would go to the root window. The program calls it once at
// start, after the application object exists.
void GiveKeysBackAfterModalWindows();

} // namespace ui
