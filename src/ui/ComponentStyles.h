#pragma once

#include <QWidget>

// The touch look that every screen gives itself when it is built, driven by the Tag of the form and of each
// control on it:
//   Tag 1    form: dark grey         panel (Panel): dark grey with white text
//   Tag 2    form: light grey        panel: light grey
//   Tag 3    label (QLabel): white text
//   Tag 99   left alone
//   other    smooth buttons and smooth toggle buttons: the white touch look, never taking focus
// Any other pairing of tag and kind is left alone.
namespace ui {

// A control's Tag, kept as the "Tag" property; 0 when none was given.
void SetTag(QWidget* widget, int tag);
int Tag(const QWidget* widget);

// Styles the form and every control on it, down to (not into) other windows it holds.
void SetComponentStyles(QWidget* form);

} // namespace ui
