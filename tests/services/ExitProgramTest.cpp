/*
 * Checks services::MayExitProgram. A user allowed to exit leaves without the manager prompt and
 * without an audit row. Any other user is asked for an override with operation 11, and each
 * answer, refused or granted, writes one Audit row in the words of the ExitAuditWords passed in.
 * exitAudits() reads those rows back, and manager() builds the prompt callback and counts its
 * calls in asked.
 */
#include "services/ExitProgram.h"
#include "db/Query.h"
#include "services/DataModule.h"
#include "support/QtPrinters.h"
#include "support/StaffFixture.h"

namespace {

// One Audit row's four columns, each read as text.
struct AuditRow {
    QString type;
    QString description;
    QString user;
    QString overrideBy;
};

} // namespace

class ExitProgramTest : public testsupport::StaffTest {
protected:
    // The LIKE pattern keeps only exit audits, and ordering by "Number" keeps them in the order
    // written, so refusals and grants can be paired by position.
    std::vector<AuditRow> exitAudits() {
        std::vector<AuditRow> rows;
        db::Query q(conn(),
                    QStringLiteral("SELECT \"Type\", \"Description\", \"User Code\", \"Override By\"\n"
                                   "FROM \"Audit\"\nWHERE \"Description\" LIKE :exit\n"
                                   "ORDER BY \"Number\""));
        q.bind(QStringLiteral(":exit"), QStringLiteral("%exit%")).exec();
        while (q.next())
            rows.push_back(
                {q.value(0).toString(), q.value(1).toString(), q.value(2).toString(), q.value(3).toString()});
        return rows;
    }

    // The override dialog as the test answers it.
    services::ManagerOverrideAsk manager(bool grant) {
        // Captures this to count prompts; the manager's ID and name are filled only when the
        // override is granted, and the returned value is the answer itself.
        return [this, grant](int operation, QString& managerID, QString& managerName) {
            ++asked;
            EXPECT_EQ(operation, 11);
            managerID = grant ? QStringLiteral("100") : QString();
            managerName = grant ? QStringLiteral("Ann Admin (100)") : QString();
            return grant;
        };
    }

    // Counts prompts across every MayExitProgram call in one test.
    int asked = 0;
};

TEST_P(ExitProgramTest, PermittedUserLeavesUnaskedAndUnaudited) {
    // The user of code 1234 is expected to need no override, so the refusing callback must never
    // run.
    ASSERT_TRUE(dm->LoginUser(QString(), QStringLiteral("1234"), true, false));
    EXPECT_TRUE(services::MayExitProgram(*dm, manager(false), services::kMainMenuExitWords));
    EXPECT_EQ(asked, 0);
    EXPECT_TRUE(exitAudits().empty());
}

TEST_P(ExitProgramTest, OverrideGrantedOrRefusedIsAuditedInTheWordsOfEachScreen) {
    struct Case {
        const services::ExitAuditWords& words;
        const char* refused;
        const char* granted;
    };
    const Case cases[] = {
        {services::kMainMenuExitWords,
         "Bob Host (200) tried to exit the Ridod Irazeruzez program but failed.",
         "Bob Host (200) exited the Ridod Irazeruzez program.  Manager Ann Admin (100) authorizied it."},
        {services::kManagerConsoleExitWords, "Bob Host (200) tried to exit the Order program but failed.",
         "Bob Host (200) exited the Order program.  Manager Ann Admin (100) authorized it."},
    };
    // Code 1111 logs in the user whose audits carry user code 200.
    ASSERT_TRUE(dm->LoginUser(QString(), QStringLiteral("1111"), true, false));
    // Each screen's words are tried refused, then granted, giving four prompts and rows in the
    // order refused, granted, refused, granted.
    for (const Case& c : cases) {
        EXPECT_FALSE(services::MayExitProgram(*dm, manager(false), c.words));
        EXPECT_TRUE(services::MayExitProgram(*dm, manager(true), c.words));
    }
    EXPECT_EQ(asked, 4);
    const std::vector<AuditRow> rows = exitAudits();
    ASSERT_EQ(rows.size(), 4u);
    for (int i = 0; i < 2; ++i) {
        const AuditRow& refused = rows[2 * i];
        const AuditRow& granted = rows[2 * i + 1];
        // A refusal is an "Access" row with no overriding manager; a grant is a "Change" row with
        // the manager's ID "100" in "Override By".
        EXPECT_EQ(refused.type, QStringLiteral("Access"));
        // Each description starts with "Program: Table" and a CR LF before the screen's sentence,
        // and both screens' sentences are fixed to the letter.
        EXPECT_EQ(refused.description,
                  QStringLiteral("Program: Table\r\n") + QString::fromLatin1(cases[i].refused));
        EXPECT_EQ(refused.user, QStringLiteral("200"));
        EXPECT_TRUE(refused.overrideBy.isEmpty());
        EXPECT_EQ(granted.type, QStringLiteral("Change"));
        EXPECT_EQ(granted.description,
                  QStringLiteral("Program: Table\r\n") + QString::fromLatin1(cases[i].granted));
        EXPECT_EQ(granted.user, QStringLiteral("200"));
        EXPECT_EQ(granted.overrideBy, QStringLiteral("100"));
    }
}

OVT_INSTANTIATE_ENGINES(ExitProgramTest);
