/*
 * Loads, checks and stores the wait-list and reservation options as named program options. Loading
 * falls back to the struct's own defaults one option at a time. WaitAndResOptionsDialog runs the
 * problem check before saving. Saving writes all seven options in one transaction.
 */
#include "floorplan/WaitAndResOptions.h"

#include "data/ProgramOptions.h"
#include "db/Transaction.h"
#include "services/FloorCounters.h"

namespace floorplan {
namespace {

const QString kInterval = QStringLiteral("Reservation Time Interval");
const QString kPerInterval = QStringLiteral("Reservations Per Interval");
const QString& kRed = data::options::kReservationRed;
const QString& kYellow = data::options::kReservationYellow;
const QString& kWaitWarning = data::options::kWaitWarningThreshold;
const QString& kTurnover = services::FloorCounters::kTurnoverTimeTables;
const QString kMakeTableAvailable = QStringLiteral("Make Table Available");

} // namespace

WaitAndResOptionValues LoadWaitAndResOptions(db::Connection& c) {
    namespace options = data::options;
    WaitAndResOptionValues v;
    // Each default is passed in from a freshly built struct, so the values in the header are the
    // only place defaults are set.
    v.reservationTimeInterval = options::getIntegerOr(c, kInterval, v.reservationTimeInterval);
    v.reservationsPerInterval = options::getIntegerOr(c, kPerInterval, v.reservationsPerInterval);
    v.reservationRed = options::getIntegerOr(c, kRed, v.reservationRed);
    v.reservationYellow = options::getIntegerOr(c, kYellow, v.reservationYellow);
    v.waitWarningThreshold = options::getIntegerOr(c, kWaitWarning, v.waitWarningThreshold);
    v.turnoverTimeTables = options::getIntegerOr(c, kTurnover, v.turnoverTimeTables);
    // The boolean option falls back to false here, not to the struct's member.
    v.makeTableAvailable = options::getBoolean(c, kMakeTableAvailable, false);
    return v;
}

QString WaitAndResOptionsProblem(const WaitAndResOptionValues& v) {
    // The check is strict. With red 15 and yellow 10 the result is empty, but with red 10 and
    // yellow 10 the message is returned.
    if (v.reservationRed > v.reservationYellow)
        return {};
    return QStringLiteral("The Reservation Warning Threshold (Red) must be greater\n"
                          "than the Reservation Warning Threshold (Yellow).");
}

void SaveWaitAndResOptions(db::Connection& c, const WaitAndResOptionValues& v) {
    namespace options = data::options;
    db::Transaction save(c);
    options::setInteger(c, kInterval, v.reservationTimeInterval);
    options::setInteger(c, kPerInterval, v.reservationsPerInterval);
    options::setInteger(c, kRed, v.reservationRed);
    options::setInteger(c, kYellow, v.reservationYellow);
    options::setInteger(c, kWaitWarning, v.waitWarningThreshold);
    options::setInteger(c, kTurnover, v.turnoverTimeTables);
    options::setBoolean(c, kMakeTableAvailable, v.makeTableAvailable);
    // The commit comes only after all seven writes, so a write that throws leaves the transaction
    // uncommitted.
    save.commit();
}

} // namespace floorplan
