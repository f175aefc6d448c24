#pragma once

#include "core/ServerClock.h"
#include "db/Connection.h"
#include "services/Permissions.h"

#include <QDateTime>
#include <QString>

namespace services {

// The password the fingerprint sign-in passes together with the matched member's code; the identification
// then skips the password comparison.
inline const QString kFingerprintSignInToken = QStringLiteral("~~kdr~3HtnoQv");

// Who is signed in at this workstation and, for the moment of an override, which manager authorised it.
struct SignInState {
    QString FUserID;
    QString FUserName;
    int FUserGroup = 0; // 0 before the first sign-in, kSignedOutGroup after a sign-out
    QString FLastManagerID;
    QString FLastManagerName;
    int FLastManagerGroup = kNoManagerGroup;
    QDateTime FLastLoginDateTime; // local clock

    void ClearUserLogin();
    // The manager's name, " (", the code and ")"; then forgets the manager.
    QString ClearManagerOverride();
};

// The rules of signing staff in and out and of manager overrides, on the Staff, Groups and Permissions rows
// as they stand at each call.
class SignIn {
public:
    SignIn(db::Connection& connection, core::ServerClock& clock, SignInState& state)
        : m_connection(connection), m_clock(clock), m_state(state) {}

    // Identifies a staff member by PIN or card number (boFindByPassword; of two members sharing it the one
    // with the lower code), or by code with the exact password or the fingerprint token. Only "Full Time" and
    // "Part Time" members pass, and with boVerifyIsAdmin only administrators. Fills the three variables only
    // on success.
    bool CheckUserLogin(const QString& sPassword, QString& sUserCode, QString& sUserName, int& nUserGroup,
                        bool boFindByPassword, bool boVerifyIsAdmin);

    // Signs a user in; both outcomes are audited, a refusal by the kind of attempt and never the secret.
    bool LoginUser(const QString& sUserCode, const QString& sPassword, bool boByPassword,
                   bool boVerifyIsAdmin);
    bool CanUserDoOperation(int nOperation);

    // Identifies the manager of an override; nothing is audited here, the caller audits the override.
    bool ManagerOverride(const QString& sUserCode, const QString& sPassword, bool boByPassword);
    // Operation kGroupInList asks whether the manager's group is in sDiscountGroups.
    bool CanManagerOverride(int nOperation, const QString& sDiscountGroups);

private:
    db::Connection& m_connection;
    core::ServerClock& m_clock;
    SignInState& m_state;
};

} // namespace services
