/*
 * Sets up reservation tests. AddReservation writes one Reservation row from a struct whose
 * defaults a test overrides field by field. ColumnOf, StatusOf and TimeOf read a row back by its
 * "Number" on the same connection. The clock starts at 19:30 on kToday, half an hour after the
 * default start.
 */
#pragma once

#include "core/WallClock.h"
#include "data/PartyStatus.h"
#include "db/Query.h"
#include "db/RowWriter.h"
#include "db/SqlValue.h"
#include "support/DbFixture.h"
#include "support/FakeClock.h"

namespace reservationtest {

// The evening of the tests: a Saturday.
inline const QDate kToday(2026, 12, 12);

// days shifts the date, e.g. At(9, 0, -2) is 09:00 two days before kToday, which AddReservation
// writes as every row's creation time.
inline QDateTime At(int hour, int minute, int days = 0) {
    return core::wallClock(kToday.addDays(days), QTime(hour, minute));
}

// A reservation book with a clock standing at the evening's 19:30.
class ReservationTest : public testsupport::DbTest {
protected:
    // Defaults: a party of two at 19:00 for 90 minutes, not yet arrived, unconfirmed, in slot 0
    // and with no check-in time.
    struct Reservation {
        QString name = QStringLiteral("Guest");
        QDateTime start = At(19, 0);
        int stay = 90;
        QString status = data::status::kNotYetArrived;
        int slot = 0;
        QDateTime checkIn = {};
        int size = 2;
        bool confirmed = false;
    };

    // Adds the reservation and returns its "Number".
    int AddReservation(const Reservation& r) {
        // The end time is derived from the start and the stay in minutes, e.g. 19:00 plus 60 × 90
        // = 5400 seconds gives 20:30.
        return static_cast<int>(db::insertRow(conn(), QStringLiteral("Reservation"),
                                              {{QStringLiteral("Customer Name"), r.name},
                                               {QStringLiteral("Start Time"), r.start},
                                               {QStringLiteral("End Time"), r.start.addSecs(60 * r.stay)},
                                               {QStringLiteral("Estimated Duration"), r.stay},
                                               {QStringLiteral("Party Size"), r.size},
                                               {QStringLiteral("Status"), r.status},
                                               {QStringLiteral("Slot"), r.slot},
                                               {QStringLiteral("Confirmed"), r.confirmed},
                                               {QStringLiteral("Check In Time"), r.checkIn},
                                               {QStringLiteral("Actual Wait Time"), 0},
                                               {QStringLiteral("Date Created"), At(9, 0, -2)}}));
    }

    QVariant ColumnOf(int number, const QString& column) {
        return db::scalar(
            conn(), QStringLiteral("SELECT \"%1\" FROM \"Reservation\" WHERE \"Number\" = :n").arg(column),
            {{QStringLiteral(":n"), number}});
    }
    QString StatusOf(int number) { return ColumnOf(number, QStringLiteral("Status")).toString(); }
    // Goes through db::toDateTime, not QVariant::toDateTime, so the conversion matches the rest of
    // the program's reading of stored times.
    QDateTime TimeOf(int number, const QString& column) { return db::toDateTime(ColumnOf(number, column)); }

    testsupport::FakeClock clock{At(19, 30)};
};

} // namespace reservationtest
