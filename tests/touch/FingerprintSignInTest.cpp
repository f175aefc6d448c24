/*
 * Tests fingerprint sign-in on each database engine. The fixture seeds staff members with
 * templates and last sign-in times. FakeFingerprintReader records, in order, which templates were
 * compared. Each press runs FingerprintSignIn::HandleSample with the shared reader, connection and
 * FakeClock. The tests check the search order, the stamping of Last Login on a match, the audit
 * row written on a miss, poor samples, and the error raised for an unreadable template.
 */
#include "touch/FingerprintSignIn.h"
#include "db/Query.h"
#include "support/FakeClock.h"
#include "support/QtPrinters.h"
#include "support/StaffFixture.h"
#include "touch/FakeFingerprintReader.h"

using namespace touch;
using testsupport::enroll;
using testsupport::lastLogin;

namespace {

// All the times fall on one day, so the expected Last Login values differ only by their time of
// day.
QDateTime at(int hour, int minute = 0) {
    return core::wallClock(QDate(2026, 12, 12), QTime(hour, minute));
}

} // namespace

class FingerprintSignInTest : public testsupport::DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        // A skipped engine has no database to seed.
        if (IsSkipped())
            return;
        // Tried in this order: 500 and 510 signed in last (by code), 400, then the never signed-in 300 and
        // 600 (by code); 200 has no template and 700 an empty one.
        const testsupport::StaffMember staff[] = {
            {"200", "Bob", "None", "1", 2, "Full Time"},  {"300", "Cal", "Never", "2", 2, "Full Time"},
            {"400", "Dee", "Early", "3", 2, "Full Time"}, {"500", "Eve", "Late", "4", 2, "Full Time"},
            {"510", "Fay", "Late", "5", 2, "Full Time"},  {"600", "Gus", "Never", "6", 2, "Full Time"},
            {"700", "Hal", "Empty", "7", 2, "Full Time"},
        };
        for (const auto& m : staff)
            addStaffMember(conn(), m);
        // Templates are enrolled in an order different from the search order; 510 comes before
        // 500, for example, so the test shows ordering by sign-in time and then by code, not by
        // insertion.
        enroll(conn(), QStringLiteral("300"), "finger-300");
        enroll(conn(), QStringLiteral("400"), "finger-400", at(9));
        enroll(conn(), QStringLiteral("510"), "finger-510", at(18, 5));
        enroll(conn(), QStringLiteral("500"), "finger-500", at(18, 5));
        enroll(conn(), QStringLiteral("600"), "finger-600");
        // An empty template is never compared; 700 is absent from every tried list.
        enroll(conn(), QStringLiteral("700"), QByteArray(""));
    }

    FingerprintResult press(const QByteArray& sample, const QString& signedInUser = QString()) {
        // A new FingerprintSignIn is made for each press, so anything that lasts from one press to
        // the next is held in the database.
        return FingerprintSignIn(reader, conn(), clock).HandleSample(sample, signedInUser);
    }

    // Returns the six audit columns of each row joined by '|', in the order of their Number.
    QStringList auditRows() {
        QStringList rows;
        db::Query q(conn(),
                    QStringLiteral("SELECT \"Type\", \"Table\", \"Item ID\", \"Description\", "
                                   "\"User Code\", \"Override By\" FROM \"Audit\" ORDER BY \"Number\""));
        q.exec();
        while (q.next()) {
            QStringList columns;
            for (int i = 0; i < 6; ++i)
                columns << q.value(i).toString();
            rows << columns.join(QLatin1Char('|'));
        }
        return rows;
    }

    testsupport::FakeFingerprintReader reader;
    testsupport::FakeClock clock{at(19, 30)};
};

TEST_P(FingerprintSignInTest, TriesTheLatestSignInFirstAndAuditsAMissWithoutSecrets) {
    const FingerprintResult miss = press("finger-999", QStringLiteral("100"));
    EXPECT_EQ(miss.outcome, FingerprintOutcome::NoMatch);
    EXPECT_EQ(reader.tried,
              QByteArrayList({"finger-500", "finger-510", "finger-400", "finger-300", "finger-600"}));
    // The audit names the kind of attempt and who was signed in, never the sample or a template.
    const QStringList audited = auditRows();
    ASSERT_EQ(audited.size(), 1);
    // The columns are Type, Table, Item ID, Description, User Code and Override By, so "Access|||"
    // means Table and Item ID are empty.
    EXPECT_TRUE(audited[0].startsWith(QStringLiteral("Access|||"))) << audited[0].toStdString();
    // The user code is 100, which was passed as the signed-in user, and Override By is empty.
    EXPECT_TRUE(audited[0].endsWith(QStringLiteral("Fingerprint login attempt failed.|100|")))
        << audited[0].toStdString();
    EXPECT_FALSE(audited[0].contains(QStringLiteral("finger-"))) << audited[0].toStdString();
    EXPECT_FALSE(lastLogin(conn(), QStringLiteral("300")).isValid());
}

TEST_P(FingerprintSignInTest, AMatchStampsLastLoginAndEndsTheSearch) {
    const FingerprintResult match = press("finger-400");
    EXPECT_EQ(match.outcome, FingerprintOutcome::Matched);
    EXPECT_EQ(match.staffCode, QStringLiteral("400"));
    EXPECT_EQ(reader.tried, QByteArrayList({"finger-500", "finger-510", "finger-400"}));
    // Last Login takes the time of the fake clock.
    EXPECT_EQ(lastLogin(conn(), QStringLiteral("400")), at(19, 30));
    EXPECT_TRUE(auditRows().isEmpty());

    // Now the most recent, 400 is tried first.
    reader.tried.clear();
    EXPECT_EQ(press("finger-600").staffCode, QStringLiteral("600"));
    // After its match 400 holds the latest sign-in, at 19:30, so it leads the next search.
    EXPECT_EQ(reader.tried.first(), QByteArray("finger-400"));
}

TEST_P(FingerprintSignInTest, APoorSampleTriesNobodyAndAnUnreadableTemplateNamesItsOwner) {
    // When CreateFeatureSet yields nothing, the result is PoorQuality, with no compare and no
    // audit row.
    EXPECT_EQ(press("poor").outcome, FingerprintOutcome::PoorQuality);
    EXPECT_TRUE(reader.tried.isEmpty());
    EXPECT_TRUE(auditRows().isEmpty());

    // 510 is tried second, after 500, and a sample for 300 does not match 500, so the search
    // reaches the broken template.
    enroll(conn(), QStringLiteral("510"), "broken", at(18, 5));
    try {
        press("finger-300");
        ADD_FAILURE() << "an unreadable template must stop the search";
    } catch (const FingerprintError& e) {
        EXPECT_TRUE(QString::fromStdString(e.what()).contains(QStringLiteral("staff code 510")));
    }
}

// Runs every test above once for each database engine.
OVT_INSTANTIATE_ENGINES(FingerprintSignInTest);
