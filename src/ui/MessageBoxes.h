#pragma once

// The standard message boxes behind services::showDialog.
namespace ui {

// Installs them; the program does so once at start.
void useStandardMessageBoxes();

} // namespace ui
