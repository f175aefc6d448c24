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

// A staff member as the staff picker lists them: "Last Name, First Name".
struct StaffPickRow {
    QString name;
    QString code;
};

// "Staff", "Groups", "Permissions" and "Department": who works here, their security groups, the operations
// each group is refused, and the departments they work in.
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

    // Every department's "Description", in order.
    std::vector<QString> departments();
    // The staff who have not left, by name; with a department, only those with it as one of their three.
    std::vector<StaffPickRow> pickList(const QString& department = {});
    // The name a server is shown by: the nickname, else the first name. Nothing when no member has the code.
    std::optional<QString> serverName(const QString& code);

private:
    std::optional<StaffRow> first(const QString& where, const QString& key);

    db::Connection& m_connection;
};

} // namespace data
