/*
 * Reads the reservation planner's sizes and colour times and each weekday's reservation hours from
 * the program options, and stores default hours on first start. The hour options are named from a
 * weekday's short name and a word, so the reader and the first-run writer both build their names
 * through OptionName from the same kShortNames table. Times of day are stored as date-times on a
 * fixed day and read back as times only.
 */
#include "reservations/PlannerOptions.h"

#include "core/DayNumber.h"
#include "core/WallClock.h"
#include "data/ProgramOptions.h"
#include "db/Transaction.h"

namespace reservations {
namespace {

// From Sunday, as QDate::dayOfWeek() % 7 counts.
const char* const kShortNames[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
const char* const kNames[] = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};

QString OptionName(const QString& shortDay, const char* what) {
    // For example "Mon" and "From" give "Reservation Mon From".
    return QStringLiteral("Reservation %1 %2").arg(shortDay, QLatin1String(what));
}

int PositiveOr(db::Connection& connection, const char* option, int defaultValue) {
    const int value = data::options::getIntegerOr(connection, QString::fromLatin1(option), defaultValue);
    // An unset option comes back as the default from getIntegerOr; a stored 0 or negative value is
    // replaced by the default here too.
    return value > 0 ? value : defaultValue;
}

// A time of day without a date: on day 0.
QDateTime TimeOfDayOption(const QTime& time) {
    return core::wallClock(core::fromDayNumber(0.0)->date(), time);
}

} // namespace

PlannerOptions ReadPlannerOptions(db::Connection& connection) {
    PlannerOptions options;
    options.reservationsPerInterval = PositiveOr(connection, "Reservations Per Interval", 4);
    // A row longer than the day would leave nothing to show.
    options.interval = PositiveOr(connection, "Reservation Time Interval", 60);
    // Exactly 24 * 60 is kept and gives a single row.
    if (options.interval > 24 * 60)
        options.interval = 60;
    options.yellowMinutes = data::options::reservationYellowMinutes(connection);
    options.redMinutes = data::options::reservationRedMinutes(connection);
    return options;
}

QString ShortDayName(const QDate& day) {
    // dayOfWeek() counts Monday 1 to Sunday 7, so % 7 puts Sunday at index 0; an invalid date
    // gives 0 and reads as Sunday.
    return QString::fromLatin1(kShortNames[day.dayOfWeek() % 7]);
}

QString DayName(const QDate& day) {
    return QString::fromLatin1(kNames[day.dayOfWeek() % 7]);
}

OpeningHours ReadOpeningHours(db::Connection& connection, const QDate& day) {
    const QString shortDay = ShortDayName(day);
    const QStringList values = data::options::getStrings(
        connection, {OptionName(shortDay, "Open"), OptionName(shortDay, "From"), OptionName(shortDay, "To")});
    // The three values come back in the order the names were asked for.
    return {data::options::decodeBoolean(values[0]), data::options::decodeDateTime(values[1]).time(),
            data::options::decodeDateTime(values[2]).time()};
}

void WriteFirstRunOpeningHours(db::Connection& connection) {
    db::Transaction transaction(connection);
    // Only Sunday's option is looked at: when it is stored, no weekday is written, even one whose
    // own option is missing.
    if (data::options::getString(connection, OptionName(QStringLiteral("Sun"), "Open")).isEmpty())
        for (const char* day : kShortNames)
            data::options::setBoolean(connection, OptionName(QString::fromLatin1(day), "Open"), true);
    // Midnight is a first hour like any other: only an option never stored is unset.
    if (data::options::getString(connection, OptionName(QStringLiteral("Sun"), "From")).isEmpty())
        for (const char* day : kShortNames) {
            data::options::setDateTime(connection, OptionName(QString::fromLatin1(day), "From"),
                                       TimeOfDayOption(QTime(16, 0)));
            data::options::setDateTime(connection, OptionName(QString::fromLatin1(day), "To"),
                                       TimeOfDayOption(QTime(22, 0)));
        }
    transaction.commit();
}

bool WithinHours(const OpeningHours& hours, const QTime& t) {
    // Both ends count: with 16:00 to 22:00, 22:00 is within and 22:01 is not.
    return t >= hours.from && t <= hours.to;
}

} // namespace reservations
