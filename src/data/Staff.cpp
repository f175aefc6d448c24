#include "data/Staff.h"

#include "db/Query.h"

namespace data {

std::optional<StaffRow> Staff::first(const QString& where, const QString& key) {
    db::Query q(
        m_connection,
        QStringLiteral(
            "SELECT \"Code\", \"Password\", \"First Name\", \"Last Name\", \"Security Group\", \"Status\"\n"
            "FROM \"Staff\"\n") +
            where);
    q.bind(QStringLiteral(":key"), key).exec();
    if (!q.next())
        return std::nullopt;
    return StaffRow{
        q.value(QStringLiteral("Code")).toString(),        q.value(QStringLiteral("Password")).toString(),
        q.value(QStringLiteral("First Name")).toString(),  q.value(QStringLiteral("Last Name")).toString(),
        q.value(QStringLiteral("Security Group")).toInt(), q.value(QStringLiteral("Status")).toString()};
}

std::optional<StaffRow> Staff::byCode(const QString& code) {
    return first(QStringLiteral("WHERE \"Code\" = :key\nLIMIT 1"), code);
}

std::optional<StaffRow> Staff::byPassword(const QString& password) {
    return first(QStringLiteral("WHERE \"Password\" = :key\n"
                                "ORDER BY \"Code\"\nLIMIT 1"),
                 password);
}

int Staff::count() {
    return db::scalar(m_connection, QStringLiteral("SELECT COUNT(*) AS \"StaffTotal\" FROM \"Staff\""))
        .toInt();
}

std::vector<EnrolledFingerprint> Staff::enrolledFingerprints() {
    db::Query q(m_connection, QStringLiteral("SELECT \"Code\", \"Fingerprint Template\" FROM \"Staff\"\n"
                                             "WHERE \"Fingerprint Template\" IS NOT NULL\n"
                                             "ORDER BY CASE WHEN \"Last Login\" IS NULL THEN 1 ELSE 0 END,"
                                             " \"Last Login\" DESC, \"Code\""));
    q.exec();
    std::vector<EnrolledFingerprint> enrolled;
    while (q.next()) {
        EnrolledFingerprint member{q.value(QStringLiteral("Code")).toString(),
                                   q.value(QStringLiteral("Fingerprint Template")).toByteArray()};
        if (!member.fingerprintTemplate.isEmpty())
            enrolled.push_back(std::move(member));
    }
    return enrolled;
}

void Staff::setLastLogin(const QString& code, const QDateTime& when) {
    db::execute(m_connection,
                QStringLiteral("UPDATE \"Staff\" SET \"Last Login\" = :when WHERE \"Code\" = :code"),
                {{QStringLiteral(":when"), when}, {QStringLiteral(":code"), code}});
}

bool Staff::groupMay(int group, int operation) {
    db::Query q(
        m_connection,
        QStringLiteral("SELECT\n"
                       "  (SELECT COUNT(*) FROM \"Groups\" WHERE \"Number\" = :group) AS \"Groups\",\n"
                       "  (SELECT COUNT(*) FROM \"Permissions\"\n"
                       "   WHERE \"Group Number\" = :refusedGroup AND \"Operation\" = :operation)"
                       " AS \"Refusals\""));
    q.bind(QStringLiteral(":group"), group)
        .bind(QStringLiteral(":refusedGroup"), group)
        .bind(QStringLiteral(":operation"), operation)
        .exec();
    q.next();
    return q.value(QStringLiteral("Groups")).toInt() > 0 && q.value(QStringLiteral("Refusals")).toInt() == 0;
}

} // namespace data
