#pragma once

#include <QDate>
#include <QDateTime>
#include <QVariant>
#include <optional>

namespace db {

// Date-times travel to and from both engines as text "yyyy-MM-dd HH:mm:ss", so no time-zone rule of the
// machine or the driver can shift them.
QString toSqlText(const QDateTime& dateTime);
QString toSqlText(const QDate& date);

// What a bound value becomes: date-times and dates as text, text without zero characters, everything else
// unchanged.
QVariant toBindable(const QVariant& value);

// Reads a stored date-time whatever the engine handed back (text or a date-time) as a wall-clock reading
// (core/WallClock.h); invalid when null.
QDateTime toDateTime(const QVariant& value);
QDate toDate(const QVariant& value);

// An integer column that may hold no value (NULL), both ways.
QVariant fromOptionalInt(const std::optional<int>& value);
std::optional<int> toOptionalInt(const QVariant& value);

} // namespace db
