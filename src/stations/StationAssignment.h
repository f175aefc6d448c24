#pragma once

#include "db/Connection.h"

// Which server station a dining table belongs to, and who may manage it.
namespace stations {

// A table may be managed by anyone when it has no station or its station no server, by the station's server,
// and by users allowed other servers' tables.
bool CanUserAccessThisTable(db::Connection& connection, const QString& tableCode, const QString& userCode,
                            bool allowOtherTables);

// Puts every table that the named template lists back into the station it records; tables deleted since the
// template was saved are skipped. Nothing for an empty name.
void LoadStationTemplate(db::Connection& connection, const QString& templateName);

} // namespace stations
