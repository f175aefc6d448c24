#pragma once

#include "core/ServerClock.h"
#include "db/Connection.h"

#include <QString>

namespace tables {

// What the table dialogs work with: the station's data connection and clock and the signed-in user's code.
struct TableDialogContext {
    db::Connection& connection;
    core::ServerClock& clock;
    QString userCode;
};

// The running station's: the data module's connection, clock and signed-in user.
TableDialogContext StationTableDialogContext();

} // namespace tables
