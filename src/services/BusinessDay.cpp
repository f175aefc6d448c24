/*
 * Reads the business-day options and decides which calendar day the program counts. Stored dates
 * are decoded with the options' date-time encoding, and a decoded day equal to kNoDay counts as
 * nothing stored. GetCurrentBusinessDay reads four options in one call and may write today back as
 * the new current business day.
 */
#include "services/BusinessDay.h"

#include "core/WallClock.h"
#include "data/ProgramOptions.h"

namespace services {
namespace {

const QString kAutoCloseByTime = QStringLiteral("Auto Close by Time");
const QString kScheduleTimeToClose = QStringLiteral("Schedule Time to Close");

// Day 0 of the option encoding stands for "nothing stored".
const QDate kNoDay(1899, 12, 30);

bool isOn(const QString& useBusinessDay) {
    const QString value = useBusinessDay.trimmed();
    bool isNumber = false;
    const int number = value.toInt(&isNumber);
    // Trims the text, then accepts the number 1 or "T" in either case. "0", "2", "F" and an empty
    // text are all off.
    return (isNumber && number == 1) || value.compare(QLatin1String("T"), Qt::CaseInsensitive) == 0;
}

std::optional<QDate> dayOf(const QString& stored) {
    const QDate day = data::options::decodeDateTime(stored).date();
    if (day == kNoDay)
        return std::nullopt;
    return day;
}

QDate storeToday(db::Connection& connection, const QDate& today) {
    // Stores the day at midnight and returns it, so callers can store and return in one step.
    data::options::setDateTime(connection, kCurrentBusinessDay, core::wallClock(today, QTime(0, 0)));
    return today;
}

} // namespace

bool IsBusinessDayInUse(db::Connection& connection) {
    return isOn(data::options::getString(connection, kUseBusinessDay));
}

std::optional<QDate> StoredBusinessDay(db::Connection& connection) {
    return dayOf(data::options::getString(connection, kCurrentBusinessDay));
}

std::optional<QDate> BusinessDayInUse(db::Connection& connection) {
    const QStringList values = data::options::getStrings(connection, {kUseBusinessDay, kCurrentBusinessDay});
    // The values come back in the order of the keys: the Use Business Day text first, then the
    // current day.
    return BusinessDayInUse(values[0], values[1]);
}

std::optional<QDate> BusinessDayInUse(const QString& useBusinessDay, const QString& currentBusinessDay) {
    return isOn(useBusinessDay) ? dayOf(currentBusinessDay) : std::nullopt;
}

QDate GetCurrentBusinessDay(db::Connection& connection, core::ServerClock& clock) {
    const QDateTime now = clock.serverNow();
    const QDate today = now.date();
    const QStringList options = data::options::getStrings(
        connection, {kAutoCloseByTime, kUseBusinessDay, kCurrentBusinessDay, kScheduleTimeToClose});
    // Indexes follow the key list: 0 auto close, 1 use business day, 2 current day, 3 closing
    // time.
    const std::optional<QDate> stored = dayOf(options[2]);
    if (data::options::decodeBoolean(options[0])) {
        if (!stored)
            return storeToday(connection, today);
        if (*stored == today)
            return today;
        // The closing time is a time of day; any date part stored with it is not part of it.
        const QTime close = data::options::decodeDateTime(options[3]).time();
        // Example: yesterday is stored and closing is at 04:00. At 02:30 today the stored day is
        // still returned; at 04:00 or later today is stored and returned.
        if (now < core::wallClock(today, close))
            return *stored; // the previous business day runs on past midnight until the closing time
        return storeToday(connection, today);
    }
    if (isOn(options[1]))
        return stored ? *stored : storeToday(connection, today);
    // Neither option is on: today is returned and nothing is stored.
    return today;
}

} // namespace services
