#pragma once

#include "db/Connection.h"

#include <QDateTime>
#include <QStringList>
#include <stdexcept>

// The program options store: rows of "ProgramOptions" ("Property", "Value"), one per option, found by name
// without regard to case and read afresh on every call, so a value another station wrote is seen at once.
namespace data::options {

// A stored integer or amount that is not a number.
class ConversionError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

bool getBoolean(db::Connection& c, const QString& name, bool defaultValue); // true only for "T" or "t"
QString getString(db::Connection& c, const QString& name);                  // empty when missing
int getInteger(db::Connection& c, const QString& name);                     // 0 when missing or empty
// An option that means "unset" when it is missing, empty, 0 or not a number: then the default.
int getIntegerOr(db::Connection& c, const QString& name, int defaultValue);
double getCurrency(db::Connection& c, const QString& name); // 0 when missing or empty
// The stored day number as a date-time; day 0 (30 December 1899, midnight) when missing, empty or unreadable.
QDateTime getDateTime(db::Connection& c, const QString& name);
// The texts of several options in one round trip, in the order asked; empty when missing.
QStringList getStrings(db::Connection& c, const QStringList& names);

// The warning colours' thresholds in minutes that the wait list, the planner and their legends share.
inline const QString kWaitWarningThreshold = QStringLiteral("Wait Warning Threshold");
inline const QString kReservationYellow = QStringLiteral("Reservation Yellow");
inline const QString kReservationRed = QStringLiteral("Reservation Red");
// Each as those screens read it: unset or 0 takes 5, 5 and 10 minutes.
int waitWarningMinutes(db::Connection& c);
int reservationYellowMinutes(db::Connection& c);
int reservationRedMinutes(db::Connection& c);

// Setters write the row, or add it when it is missing. Two stations adding the same option at once both
// succeed: the later one updates the row the other added.
void setBoolean(db::Connection& c, const QString& name, bool value);
void setString(db::Connection& c, const QString& name, const QString& value);
void setInteger(db::Connection& c, const QString& name, int value);
void setCurrency(db::Connection& c, const QString& name, double value);
void setDateTime(db::Connection& c, const QString& name, const QDateTime& value);

bool doesPropertyExist(db::Connection& c, const QString& name);
bool renameProperty(db::Connection& c, const QString& oldName, const QString& newName);

// Value encodings, shared with anything else that reads stored option texts.
bool decodeBoolean(const QString& value);
int decodeInteger(const QString& value); // throws ConversionError
QDateTime decodeDateTime(const QString& value);
QString encodeDateTime(const QDateTime& value);

} // namespace data::options
