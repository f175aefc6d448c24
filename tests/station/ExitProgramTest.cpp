/*
 * Tests station::MayExitProgram on a staff fixture instantiated through OVT_INSTANTIATE_ENGINES.
 * The fixture's manager() builds the override callback that the function consults. That callback
 * counts its calls in asked and answers as the test says. exitAudits() reads back the Audit rows
 * whose description mentions exiting. The user with PIN 1234 leaves without the callback and
 * without an audit row. The user with PIN 1111 is asked each time: a refusal writes an Access row,
 * and a grant writes a Change row carrying the manager's code in Override By.
 */
#include "station/ExitProgram.h"
#include "db/Query.h"
#include "services/DataModule.h"
#include "support/QtPrinters.h"
#include "support/StaffFixture.h"

namespace {

// One Audit record as exitAudits reads it, every column taken as text, so a NULL Override By
// compares as an empty string.
struct AuditRow {
    QString type;
    QString description;
    QString user;
    QString overrideBy;
};

} // namespace

class ExitProgramTest : public testsupport::StaffTest {
protected:
    std::vector<AuditRow> exitAudits() {
        std::vector<AuditRow> rows;
        db::Query q(conn(),
                    QStringLiteral("SELECT \"Type\", \"Description\", \"User Code\", \"Override By\"\n"
                                   "FROM \"Audit\"\nWHERE \"Description\" LIKE :exit\n"
                                   "ORDER BY \"Number\""));
        // The LIKE pattern finds 'exit' anywhere in the description, which catches both the
        // refused and the granted record; ordering by Number is what lets the test read rows[0] as
        // the refusal and rows[1] as the grant.
        q.bind(QStringLiteral(":exit"), QStringLiteral("%exit%")).exec();
        while (q.next())
            rows.push_back(
                {q.value(0).toString(), q.value(1).toString(), q.value(2).toString(), q.value(3).toString()});
        return rows;
    }

    // The override dialog as the test answers it.
    station::ManagerOverrideAsk manager(bool grant) {
        // Every call counts in asked; both out-parameters are filled only when granting and
        // emptied on refusal, so a refused attempt has no manager to put into Override By.
        return [this, grant](int operation, QString& managerID, QString& managerName) {
            ++asked;
            EXPECT_EQ(operation, 11);
            managerID = grant ? QStringLiteral("100") : QString();
            managerName = grant ? QStringLiteral("Ann Admin (100)") : QString();
            return grant;
        };
    }

    // Shared by every callback manager() makes, since they all capture this; gtest builds a fresh
    // fixture per test, so it starts at 0 each time.
    int asked = 0;
};

TEST_P(ExitProgramTest, PermittedUserLeavesUnaskedAndUnaudited) {
    // This user may exit alone, so the refusing callback could only fail the test by being
    // consulted.
    ASSERT_TRUE(dm->LoginUser(QString(), QStringLiteral("1234"), true, false));
    EXPECT_TRUE(station::MayExitProgram(*dm, manager(false)));
    EXPECT_EQ(asked, 0);
    EXPECT_TRUE(exitAudits().empty());
}

TEST_P(ExitProgramTest, OverrideGrantedOrRefusedIsAudited) {
    ASSERT_TRUE(dm->LoginUser(QString(), QStringLiteral("1111"), true, false));
    // The refusal comes first, so its Access row precedes the Change row of the grant.
    EXPECT_FALSE(station::MayExitProgram(*dm, manager(false)));
    EXPECT_TRUE(station::MayExitProgram(*dm, manager(true)));
    EXPECT_EQ(asked, 2);
    const std::vector<AuditRow> rows = exitAudits();
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].type, QStringLiteral("Access"));
    EXPECT_EQ(rows[0].description,
              QStringLiteral(
                  "Program: Table\r\nBob Host (200) tried to exit the Ridod Irazeruzez program but failed."));
    EXPECT_EQ(rows[0].user, QStringLiteral("200"));
    EXPECT_TRUE(rows[0].overrideBy.isEmpty());
    EXPECT_EQ(rows[1].type, QStringLiteral("Change"));
    EXPECT_EQ(rows[1].description,
              QStringLiteral(
                  "Program: Table\r\nBob Host (200) exited the Ridod Irazeruzez program.  Manager Ann Admin "
                  "(100) authorizied it."));
    EXPECT_EQ(rows[1].user, QStringLiteral("200"));
    EXPECT_EQ(rows[1].overrideBy, QStringLiteral("100"));
}

OVT_INSTANTIATE_ENGINES(ExitProgramTest);
