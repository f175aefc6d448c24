#pragma once

#include "data/WaitList.h"
#include "db/RowWriter.h"
#include "support/DbFixture.h"
#include "support/FakeClock.h"

namespace waitlisttest {

// 19:30 on the evening of the tests, by the server's and the local clock.
inline QDateTime Evening(int minutesBefore = 0) {
    return core::wallClock(QDate(2026, 12, 12), QTime(19, 30)).addSecs(-60 * minutesBefore);
}

// A wait-list database with a clock standing at the evening's 19:30.
class WaitListTest : public testsupport::DbTest {
protected:
    // Adds a party created `minutesAgo` before 19:30 and returns its "Number".
    int AddParty(const QString& name, const QString& status, int minutesAgo, int estimate = 20, int size = 2,
                 const QString& partial = QString()) {
        return static_cast<int>(
            db::insertRow(conn(), QStringLiteral("WaitList"),
                          {{QStringLiteral("Customer Name"), name},
                           {QStringLiteral("Status"), status},
                           {QStringLiteral("Party Size"), size},
                           {QStringLiteral("Estimated Wait Time"), estimate},
                           {QStringLiteral("Partial Party"), partial},
                           {QStringLiteral("Seating Preference"), QStringLiteral("First Available")},
                           {QStringLiteral("Date Created"), Evening(minutesAgo)}}));
    }

    QString StatusOf(int number) {
        return db::scalar(conn(), QStringLiteral("SELECT \"Status\" FROM \"WaitList\" WHERE \"Number\" = :n"),
                          {{QStringLiteral(":n"), number}})
            .toString();
    }

    testsupport::FakeClock clock{Evening()};
};

} // namespace waitlisttest
