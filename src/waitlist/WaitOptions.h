#pragma once

#include "db/Connection.h"

#include <QString>

namespace waitlist {

// An integer program option of the wait list and reservation screens: the default when the option is
// missing, empty, 0 or not a number.
int IntegerOption(db::Connection& connection, const QString& name, int defaultValue);

} // namespace waitlist
