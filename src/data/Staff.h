#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <optional>
#include <vector>

namespace db {
class Connection;
}

namespace data {

// A staff member as signing in reads them.
struct StaffRow {
    QString code;
    QString password;
    QString firstName;
    QString lastName;
    int securityGroup = 0;
    QString status;
};

// A staff member's enrolled fingerprint.
struct EnrolledFingerprint {
    QString code;
    QByteArray fingerprintTemplate;
};

// "Staff", "Groups" and "Permissions": who works here, their security groups, and the operations each group
// is refused.
class Staff {
public:
    explicit Staff(db::Connection& connection) : m_connection(connection) {}

    std::optional<StaffRow> byCode(const QString& code);
    // Of two members sharing a PIN or card number, the one with the lower code.
    std::optional<StaffRow> byPassword(const QString& password);
    int count();

    // The members with an enrolled fingerprint in the order a fingerprint is tried: the most recent "Last
    // Login" first, those never signed in by fingerprint last, equal times by code.
    std::vector<EnrolledFingerprint> enrolledFingerprints();
    // A fingerprint sign-in of the member at that time.
    void setLastLogin(const QString& code, const QDateTime& when);

    // An operation is allowed when the group has a Groups row and no Permissions row names the group and the
    // operation.
    bool groupMay(int group, int operation);

private:
    std::optional<StaffRow> first(const QString& where, const QString& key);

    db::Connection& m_connection;
};

} // namespace data
