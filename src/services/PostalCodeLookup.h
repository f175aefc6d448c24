#pragma once

#include "db/Connection.h"

#include <QString>

namespace services {

// The city, state and country of a postal code. An empty code answers true and fills nothing; a code the
// directory does not hold answers false after telling the user so.
bool GetCityState(db::Connection& connection, const QString& sZipCode, QString& sCity, QString& sState,
                  QString& sCountry);

} // namespace services
