#pragma once

#include "db/Connection.h"
#include "db/Schema.h"

#include <QDateTime>
#include <QJsonValue>
#include <stdexcept>

namespace dataserver {

class LoadError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A restaurant is a JSON document {"tables": {"<Table>": [{"<Column>": value, ...}, ...]}}.
// Date-time values may be relative to the moment of loading: "@now", "@now-25m", "@now+2h", "@now-1d",
// "@today 19:30", "@today+1d 18:00"; date values "@today" or "@today-1d". Colours may be "#RRGGBB".
// "@service", "@service-45m" and the like count from the service moment instead: now, moved as little as
// needed so that every such value of the file lies within the reservation hours of now's weekday as the
// file's "ProgramOptions" give them ("Reservation Sat From" to "Reservation Sat To" on a Saturday), or now
// itself when the file gives none. Reservations "around now" so stay within the day's hours, in their order
// and spread, whatever the time the file is loaded.
// A row may say from when it stands as given: "@since" takes a date-time value as above. Loaded before that
// moment, the row is written with the values of its "@before" object in place of its own, or not at all when
// it has no "@before": a reservation moved into hours still to come is not yet checked in, and its table row
// not yet there.
// Everything is written in one transaction; returns the number of rows written.
int loadRestaurant(db::Connection& connection, const QByteArray& json, const QDateTime& now);

// The sample restaurant shipped inside the data server.
QByteArray sampleRestaurantJson();

// One JSON value as it is stored in a column of the given type, with the moment of loading and the service
// moment its relative values count from. Throws LoadError on a value that does not fit.
QVariant storedValue(const db::ColumnDef& column, const QJsonValue& value, const QDateTime& now,
                     const QDateTime& service);

} // namespace dataserver
