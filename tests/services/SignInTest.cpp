/*
 * Tests services::SignIn, SignInState, CheckPermission and the matching DataModule calls against
 * the staff in kStaff and security groups 1, 5 and 12. Group 5 is refused operations 25 and 11,
 * and group 12 is refused operation 11. rules() builds a new SignIn on each call over the shared
 * connection, clock and state, so sign-ins and manager overrides carry over between calls only
 * through `state`. The checks cover how a member is identified, what a sign-in writes to the state
 * and to the Audit table, how permissions follow refusal rows, and how a manager override is
 * granted and cleared.
 */
#include "services/SignIn.h"
#include "db/Query.h"
#include "db/RowWriter.h"
#include "services/DataModule.h"
#include "support/DbFixture.h"
#include "support/FakeClock.h"
#include "support/StaffFixture.h"

#include <QSignalSpy>

using services::kFingerprintSignInToken;
using testsupport::addStaffMember;
using testsupport::DbTest;
using testsupport::refuse;
using testsupport::StaffMember;

namespace {

// Two members share PIN 5555; the one with the higher code is added first.
const StaffMember kStaff[] = {
    {"100", "Ann", "Admin", "1111", 1, "Full Time"},      {"200", "Bob", "Host", "2222", 5, "Part Time"},
    {"300", "Cal", "Gone", "3333", 5, "Former Employee"}, {"310", "Dee", "Odd", "4444", 5, "Seasonal"},
    {"150", "Eve", "Later", "5555", 5, "Full Time"},      {"050", "Fay", "First", "5555", 12, "Full Time"},
    {"500", "Ivy", "Case", "Kx9", 5, "Full Time"},
};

} // namespace

// Fixture holding the seeded staff and groups, a fake clock and the shared sign-in state. SetUp
// adds the staff before their groups and refusals and does nothing for a skipped engine; rules()
// builds a SignIn over the connection, clock and state; auditDescriptions returns the Audit
// descriptions in row-number order.
class SignInTest : public DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        if (IsSkipped())
            return;
        for (const StaffMember& m : kStaff)
            addStaffMember(conn(), m);
        testsupport::addSecurityGroups(conn(), {1, 5, 12});
        // Group 5 may not open the manager console nor leave the program; group 12 may not leave.
        for (auto [group, operation] : {std::pair{5, 25}, {5, 11}, {12, 11}})
            refuse(conn(), group, operation);
    }

    services::SignIn rules() { return services::SignIn(conn(), clock, state); }

    QStringList auditDescriptions() {
        QStringList texts;
        db::Query q(conn(), QStringLiteral("SELECT \"Description\" FROM \"Audit\" ORDER BY \"Number\""));
        q.exec();
        while (q.next())
            texts << q.value(0).toString();
        return texts;
    }

    testsupport::FakeClock clock;
    services::SignInState state;
};

TEST_P(SignInTest, IdentifiesStaffByPinCodeOrFingerprint) {
    struct Case {
        const char* what;
        QString password;
        QString code;
        bool byPassword;
        bool adminOnly;
        // A null `found` marks a case that must be refused.
        const char* found; // nullptr: refused
    };
    const QString token = kFingerprintSignInToken;
    // In the shared-PIN case Eve ("150") was inserted before Fay ("050"), yet Fay is expected, so
    // the lower code wins whatever the insert order. "Kx9" against "kx9" shows that both the PIN
    // and the password are compared case-sensitively. The fingerprint token needs a known code of
    // a current member, whether or not byPassword is set.
    const Case cases[] = {
        {"PIN", "2222", "", true, false, "200"},
        {"unknown PIN", "9999", "", true, false, nullptr},
        {"shared PIN: lower code", "5555", "", true, false, "050"},
        {"PIN of a former employee", "3333", "", true, false, nullptr},
        {"PIN with another status", "4444", "", true, false, nullptr},
        {"PIN looked up exactly", "kx9", "", true, false, nullptr},
        {"code and password", "2222", "200", false, false, "200"},
        {"code and wrong password", "2223", "200", false, false, nullptr},
        {"code and password differing in case", "kx9", "500", false, false, nullptr},
        {"code and another member's password", "1111", "200", false, false, nullptr},
        {"fingerprint token skips the password", token, "200", true, false, "200"},
        {"fingerprint token by code lookup", token, "200", false, false, "200"},
        {"fingerprint of a former employee", token, "300", true, false, nullptr},
        {"fingerprint of an unknown code", token, "999", true, false, nullptr},
        {"administrator", "1111", "", true, true, "100"},
        {"not an administrator", "2222", "", true, true, nullptr},
    };
    for (const Case& c : cases) {
        // The values "unchanged" and -7 are sentinels: a refusal must not write to any output.
        QString code = c.code;
        QString name = QStringLiteral("unchanged");
        int group = -7;
        const bool ok = rules().CheckUserLogin(c.password, code, name, group, c.byPassword, c.adminOnly);
        EXPECT_EQ(ok, c.found != nullptr) << c.what;
        if (c.found) {
            EXPECT_EQ(code, QString::fromLatin1(c.found)) << c.what;
        } else {
            // A refusal fills nothing.
            EXPECT_EQ(code, c.code) << c.what;
            EXPECT_EQ(name, QStringLiteral("unchanged")) << c.what;
            EXPECT_EQ(group, -7) << c.what;
        }
    }
    QString code, name;
    int group = 0;
    // The name is first and last name joined by a space. The group comes from Fay's row: 12.
    ASSERT_TRUE(rules().CheckUserLogin(QStringLiteral("5555"), code, name, group, true, false));
    EXPECT_EQ(name, QStringLiteral("Fay First"));
    EXPECT_EQ(group, 12);
}

TEST_P(SignInTest, SignInAndOutKeepTheStateAndAuditWithoutSecrets) {
    // The local time is fixed so that FLastLoginDateTime can be compared exactly.
    clock.setLocal(core::wallClock(QDate(2026, 12, 12), QTime(19, 31)));
    // With an empty code and byPassword set, the password is looked up as a PIN.
    ASSERT_TRUE(rules().LoginUser(QString(), QStringLiteral("2222"), true, false));
    EXPECT_EQ(state.FUserID, QStringLiteral("200"));
    EXPECT_EQ(state.FUserName, QStringLiteral("Bob Host"));
    EXPECT_EQ(state.FUserGroup, 5);
    EXPECT_EQ(state.FLastLoginDateTime, clock.localNow());

    // Refused attempts keep the previous name and group; the code is what was passed.
    EXPECT_FALSE(rules().LoginUser(QString(), QStringLiteral("3333"), true, false));
    EXPECT_FALSE(rules().LoginUser(QStringLiteral("300"), kFingerprintSignInToken, true, false));
    EXPECT_FALSE(rules().LoginUser(QStringLiteral("500"), QStringLiteral("kx9"), false, false));
    // After three refusals, FUserID holds the code passed by the last attempt ("500"), while the
    // name and group are still Bob's.
    EXPECT_EQ(state.FUserID, QStringLiteral("500"));
    EXPECT_EQ(state.FUserName, QStringLiteral("Bob Host"));
    EXPECT_EQ(state.FUserGroup, 5);

    // There is one row for the sign-in and one for each refusal. A refusal names only the method
    // and, where given, the staff code.
    const QStringList audit = auditDescriptions();
    const QStringList expected{
        QStringLiteral("Program: Table\r\nUser: 200- Bob Host logged in."),
        QStringLiteral("Program: Table\r\nAccess denied using a PIN or card."),
        QStringLiteral("Program: Table\r\nAccess denied using the fingerprint of staff code 300."),
        QStringLiteral("Program: Table\r\nAccess denied using the password of staff code 500."),
    };
    EXPECT_EQ(audit, expected);
    // No audit text may contain any of the secrets tried above.
    for (const QString& text : audit)
        for (const char* secret : {"3333", "~~kdr", "kx9"})
            EXPECT_FALSE(text.contains(QLatin1String(secret))) << text.toStdString();
    // There are four rows in all, so the successful sign-in is also an 'Access' row with no User
    // Code.
    EXPECT_EQ(
        db::scalar(conn(), QStringLiteral("SELECT COUNT(*) FROM \"Audit\"\n"
                                          "WHERE \"Type\" = 'Access' AND COALESCE(\"User Code\", '') = ''"))
            .toInt(),
        4);

    // kSignedOutGroup has no rights at all, not even for operation 30, which no group here
    // refuses.
    state.ClearUserLogin();
    EXPECT_EQ(state.FUserID, QString());
    EXPECT_EQ(state.FUserName, QString());
    EXPECT_EQ(state.FUserGroup, services::kSignedOutGroup);
    EXPECT_FALSE(rules().CanUserDoOperation(services::operations::kServerStationSettings));
}

TEST_P(SignInTest, PermissionsListRefusalsOfKnownGroups) {
    struct Case {
        int group;
        int operation;
        bool allowed;
    };
    // A group needs both a row in the security groups and no refusal row. Group 7 has no row, so
    // it is refused even operation 30.
    const Case cases[] = {
        {5, 25, false},  // a refusal row
        {5, 30, true},   // no row
        {12, 25, true},  // a refusal of another group
        {1, 11, true},   //
        {12, 11, false}, //
        {7, 30, false},  // no such group: refused everything
        {services::kSignedOutGroup, 30, false},
        {services::kNoManagerGroup, 30, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(services::CheckPermission(conn(), c.operation, c.group), c.allowed)
            << "group " << c.group << " operation " << c.operation;
}

TEST_P(SignInTest, ManagerOverrideAsksTheManagersGroup) {
    // A user of group 5 may not leave; Ann of the administrators may authorise it.
    ASSERT_TRUE(rules().LoginUser(QString(), QStringLiteral("2222"), true, false));
    EXPECT_FALSE(rules().CanUserDoOperation(services::operations::kLeaveProgram));
    // The override grants Ann only as a manager: CanManagerOverride checks her group 1, which has
    // no refusal for operation 11.
    ASSERT_TRUE(rules().ManagerOverride(QString(), QStringLiteral("1111"), true));
    EXPECT_TRUE(rules().CanManagerOverride(services::operations::kLeaveProgram, QString()));
    // Clearing returns the manager as "name (code)" and drops the override, so the next check
    // fails.
    EXPECT_EQ(state.ClearManagerOverride(), QStringLiteral("Ann Admin (100)"));
    EXPECT_FALSE(rules().CanManagerOverride(services::operations::kLeaveProgram, QString()));
    // The signed-in user is untouched by the override.
    EXPECT_EQ(state.FUserID, QStringLiteral("200"));

    // A manager of a group that is refused too authorises nothing.
    ASSERT_TRUE(rules().ManagerOverride(QString(), QStringLiteral("5555"), true));
    EXPECT_FALSE(rules().CanManagerOverride(services::operations::kLeaveProgram, QString()));

    // A refused manager leaves no group, and the name comes back empty.
    EXPECT_FALSE(rules().ManagerOverride(QString(), QStringLiteral("0000"), true));
    EXPECT_FALSE(rules().CanManagerOverride(services::operations::kServerStationSettings, QString()));
    // With no manager set, the name and code are empty, which leaves " ()".
    EXPECT_EQ(state.ClearManagerOverride(), QStringLiteral(" ()"));
    // The one audit row is Bob's sign-in.
    EXPECT_EQ(auditDescriptions().size(), 1); // the override itself is audited by its caller
}

TEST_P(SignInTest, GroupListOfTheManagerOverride) {
    struct Case {
        const char* managerPin;
        const char* groups;
        bool allowed;
    };
    // kGroupInList checks whether the manager's group appears in the list as ";<group>;". "2;12"
    // fails because 12 is last with no trailing semicolon, and ";112;" does not contain ";12;".
    const Case cases[] = {
        {"1111", ";2;12;", false},
        {"5555", ";2;12;", true}, // Fay is in group 12
        {"5555", "2;12", false},
        {"5555", "12;2", false}, // first and last never match without the semicolons
        {"5555", ";112;", false},
        {"0000", ";2;12;", false}, // a refused manager is in no list
    };
    for (const Case& c : cases) {
        // The result is not checked because the refused "0000" case must simply leave no manager.
        rules().ManagerOverride(QString(), QString::fromLatin1(c.managerPin), true);
        EXPECT_EQ(
            rules().CanManagerOverride(services::operations::kGroupInList, QString::fromLatin1(c.groups)),
            c.allowed)
            << c.managerPin << " in " << c.groups;
        // Clearing between cases stops one case's manager from carrying into the next.
        state.ClearManagerOverride();
    }
}

TEST_P(SignInTest, DataModuleReadsStaffAndPermissionsAfreshAndAnnouncesSignIns) {
    services::DataModule dm(services::StationCommandLine{});
    dm.UseConnection(openAnother());
    QSignalSpy newLogin(&dm, &services::DataModule::NewLogin);

    // A refused sign-in emits no NewLogin.
    EXPECT_FALSE(dm.LoginUser(QString(), QStringLiteral("7777"), true, false));
    EXPECT_EQ(newLogin.count(), 0);
    // The back office adds the member and refuses operation 30 to the group while the station runs.
    addStaffMember(conn(), {"700", "Gil", "New", "7777", 12, "Full Time"});
    ASSERT_TRUE(dm.LoginUser(QString(), QStringLiteral("7777"), true, false));
    EXPECT_EQ(newLogin.count(), 1);
    EXPECT_EQ(dm.UserID(), QStringLiteral("700"));
    EXPECT_TRUE(dm.CanUserDoOperation(services::operations::kServerStationSettings));
    // The refusal is written through conn(), while dm uses its own connection. The next check
    // still sees it, so permissions are read afresh on each check.
    refuse(conn(), 12, services::operations::kServerStationSettings);
    EXPECT_FALSE(dm.CanUserDoOperation(services::operations::kServerStationSettings));

    dm.ClearUserLogin();
    EXPECT_EQ(dm.UserGroup(), services::kSignedOutGroup);
    EXPECT_EQ(dm.ClearManagerOverride(), QStringLiteral(" ()"));
}

OVT_INSTANTIATE_ENGINES(SignInTest);
