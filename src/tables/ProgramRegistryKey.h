#pragma once

#include <QString>

namespace tables {

// The registry key of the floor plan's own values: the page shown last and the order of the stations list.
inline const QString kProgramRegistryKey = QStringLiteral("\\Software\\Orvanta\\Ridod Irazeruzez");

} // namespace tables
