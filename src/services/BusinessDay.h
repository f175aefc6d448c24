#pragma once

#include "core/ServerClock.h"
#include "db/Connection.h"

#include <QDate>
#include <optional>

namespace services {

inline const QString kUseBusinessDay = QStringLiteral("Use Business Day");
inline const QString kCurrentBusinessDay = QStringLiteral("Current Business Day");

// Whether the option "Use Business Day" is on: "1", "T" or "t" (the suite stores it both as a number and as a
// Boolean). Read by this one rule everywhere, so no stored form makes a caller fail or ignore it.
bool IsBusinessDayInUse(db::Connection& connection);

// The option "Current Business Day", or nothing when none is stored.
std::optional<QDate> StoredBusinessDay(db::Connection& connection);

// The stored day when "Use Business Day" is on and a day is stored, else nothing; one round trip.
std::optional<QDate> BusinessDayInUse(db::Connection& connection);
// The same from the two options' stored texts, for callers that read them with others.
std::optional<QDate> BusinessDayInUse(const QString& useBusinessDay, const QString& currentBusinessDay);

// The day whose open orders, turn times and console figures the station counts. With "Auto Close by Time"
// on, the stored day stays in use on its own calendar day and, on any other day, until the server's time
// reaches that day's "Schedule Time to Close", when today is stored and used. Otherwise the stored day when
// "Use Business Day" is on, else today. Whenever a day is needed and none is stored, today is stored. Takes
// one reading of the server's clock, so today and now never straddle midnight, and reads the four options in
// one round trip.
QDate GetCurrentBusinessDay(db::Connection& connection, core::ServerClock& clock);

} // namespace services
