/*
 * Decides who may sign in and which manager authorises an override, reading Staff rows at each
 * call and keeping the outcome in a shared SignInState. LoginUser and ManagerOverride both go
 * through CheckUserLogin, which writes the code, name and group straight into that state only when
 * the member passes. LoginUser audits both outcomes. ManagerOverride leaves its result for
 * CanManagerOverride to test and for ClearManagerOverride to report and reset.
 */
#include "services/SignIn.h"

#include "data/Staff.h"
#include "services/Audit.h"

namespace services {
namespace {

bool maySignIn(const QString& status) {
    return status == QLatin1String("Full Time") || status == QLatin1String("Part Time");
}

// What a refused attempt was, without the PIN, card number or token that was tried.
QString refusedAttempt(const QString& sUserCode, const QString& sPassword, bool boByPassword) {
    // The token is checked first, so a fingerprint attempt is reported as one even when
    // boByPassword is set.
    if (sPassword == kFingerprintSignInToken)
        return QStringLiteral("Access denied using the fingerprint of staff code ") + sUserCode +
               QLatin1Char('.');
    if (boByPassword)
        return QStringLiteral("Access denied using a PIN or card.");
    return QStringLiteral("Access denied using the password of staff code ") + sUserCode + QLatin1Char('.');
}

} // namespace

bool SignIn::CheckUserLogin(const QString& sPassword, QString& sUserCode, QString& sUserName, int& nUserGroup,
                            bool boFindByPassword, bool boVerifyIsAdmin) {
    // The fingerprint token always looks the member up by code, whatever boFindByPassword says;
    // otherwise a PIN or card lookup searches by the password alone.
    const bool byCode = sPassword == kFingerprintSignInToken || !boFindByPassword;
    data::Staff staff(m_connection);
    const std::optional<data::StaffRow> member =
        byCode ? staff.byCode(sUserCode) : staff.byPassword(sPassword);
    if (!member)
        return false;
    // A code lookup still needs the exact password unless the token was passed; a password lookup
    // has already matched it.
    if (byCode && sPassword != kFingerprintSignInToken && member->password != sPassword)
        return false;
    if (boVerifyIsAdmin && member->securityGroup != kAdministratorsGroup)
        return false;
    if (!maySignIn(member->status))
        return false;
    sUserCode = member->code;
    sUserName = member->firstName + QLatin1Char(' ') + member->lastName;
    nUserGroup = member->securityGroup;
    return true;
}

bool SignIn::LoginUser(const QString& sUserCode, const QString& sPassword, bool boByPassword,
                       bool boVerifyIsAdmin) {
    // The typed code goes into the state before the check, and a refusal leaves it there beside
    // the previous name and group.
    m_state.FUserID = sUserCode;
    const bool accepted = CheckUserLogin(sPassword, m_state.FUserID, m_state.FUserName, m_state.FUserGroup,
                                         boByPassword, boVerifyIsAdmin);
    if (accepted) {
        m_state.FLastLoginDateTime = m_clock.localNow();
        WriteAuditRecord(m_connection, m_clock, autAccess, QString(), QString(),
                         QStringLiteral("User: ") + m_state.FUserID + QStringLiteral("- ") +
                             m_state.FUserName + QStringLiteral(" logged in."),
                         QString(), QString(), 0);
    } else {
        WriteAuditRecord(m_connection, m_clock, autAccess, QString(), QString(),
                         refusedAttempt(sUserCode, sPassword, boByPassword), QString(), QString(), 0);
    }
    return accepted;
}

void SignInState::ClearUserLogin() {
    FUserID.clear();
    FUserName.clear();
    FUserGroup = kSignedOutGroup;
}

bool SignIn::CanUserDoOperation(int nOperation) {
    return CheckPermission(m_connection, nOperation, m_state.FUserGroup);
}

bool SignIn::ManagerOverride(const QString& sUserCode, const QString& sPassword, bool boByPassword) {
    // The manager fields are reset first, so a refused override leaves the tried code with an
    // empty name and kNoManagerGroup.
    m_state.FLastManagerID = sUserCode;
    m_state.FLastManagerName.clear();
    m_state.FLastManagerGroup = kNoManagerGroup;
    return CheckUserLogin(sPassword, m_state.FLastManagerID, m_state.FLastManagerName,
                          m_state.FLastManagerGroup, boByPassword, false);
}

bool SignIn::CanManagerOverride(int nOperation, const QString& sDiscountGroups) {
    // With manager group 4, sDiscountGroups ";2;4;" answers true and ";14;" answers false, because
    // the semicolons bound each number.
    if (nOperation == operations::kGroupInList)
        return IsGroupInList(m_state.FLastManagerGroup, sDiscountGroups);
    return CheckPermission(m_connection, nOperation, m_state.FLastManagerGroup);
}

QString SignInState::ClearManagerOverride() {
    const QString result = FLastManagerName + QStringLiteral(" (") + FLastManagerID + QLatin1Char(')');
    FLastManagerID.clear();
    FLastManagerName.clear();
    FLastManagerGroup = kNoManagerGroup;
    return result;
}

} // namespace services
