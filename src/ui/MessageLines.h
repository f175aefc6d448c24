#pragma once

#include <QString>

namespace ui {

// A message as a box shows it: the station's texts break lines with a carriage return, alone or before a
// line feed, where Qt breaks them on line feeds only.
QString MessageLines(const QString& text);

} // namespace ui
