/*
 * Reads the Staff, Groups, Permissions and Department tables for signing in, fingerprint matching,
 * permission checks and the staff picker, and stamps the last login. byCode and byPassword both go
 * through first, which appends their WHERE tail to a fixed select, binds :key and keeps only the
 * first row. pickList builds the display name and sorts on it in C++, after the query.
 */
#include "data/Staff.h"

#include "db/Query.h"

#include <algorithm>

namespace data {
namespace {

// Removes only trailing whitespace. For example, "Smith   " becomes "Smith", giving "Smith, Ann"
// instead of "Smith   , Ann". An empty string stays empty.
QString withoutTrailingBlanks(QString text) {
    while (!text.isEmpty() && text.back().isSpace())
        text.chop(1);
    return text;
}

} // namespace

// `where` must use exactly one placeholder, :key, and may carry ORDER BY or LIMIT, because it is
// appended as-is.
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
    // Ordering by "Code" before LIMIT 1 picks the lowest code among members sharing the value.
    return first(QStringLiteral("WHERE \"Password\" = :key\n"
                                "ORDER BY \"Code\"\nLIMIT 1"),
                 password);
}

int Staff::count() {
    return db::scalar(m_connection, QStringLiteral("SELECT COUNT(*) AS \"StaffTotal\" FROM \"Staff\""))
        .toInt();
}

// The CASE ranks a null "Last Login" explicitly, instead of depending on where each engine places
// nulls.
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
        // A template that is not null but is empty is skipped as well.
        if (!member.fingerprintTemplate.isEmpty())
            enrolled.push_back(std::move(member));
    }
    return enrolled;
}

// The result is not checked, so an unknown code changes nothing and reports nothing.
void Staff::setLastLogin(const QString& code, const QDateTime& when) {
    db::execute(m_connection,
                QStringLiteral("UPDATE \"Staff\" SET \"Last Login\" = :when WHERE \"Code\" = :code"),
                {{QStringLiteral(":when"), when}, {QStringLiteral(":code"), code}});
}

// The same group is bound under two names, so each placeholder appears only once. For example,
// group 3 with a Permissions row for operation 12 gives false for 12 and true for 7. A group with
// no Groups row gives false for every operation.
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
    // A SELECT without FROM always yields exactly one row, so the result of next() is not tested.
    q.next();
    return q.value(QStringLiteral("Groups")).toInt() > 0 && q.value(QStringLiteral("Refusals")).toInt() == 0;
}

std::vector<QString> Staff::departments() {
    db::Query q(m_connection, QStringLiteral("SELECT \"Description\"\n"
                                             "FROM \"Department\"\n"
                                             "ORDER BY \"Description\""));
    q.exec();
    std::vector<QString> departments;
    while (q.next())
        departments.push_back(q.value(QStringLiteral("Description")).toString());
    return departments;
}

// COALESCE keeps members whose status is null; only 'Former Employee' is left out.
std::vector<StaffPickRow> Staff::pickList(const QString& department) {
    QString sql = QStringLiteral("SELECT \"Code\", \"Last Name\", \"First Name\"\n"
                                 "FROM \"Staff\"\n"
                                 "WHERE COALESCE(\"Status\", '') <> 'Former Employee'");
    // An empty department adds no filter; otherwise the one value is bound three times, once per
    // department column.
    if (!department.isEmpty())
        sql += QStringLiteral(
            "\nAND (\"Department\" = :d1 OR \"Department 2\" = :d2 OR \"Department 3\" = :d3)");
    db::Query q(m_connection, sql);
    if (!department.isEmpty())
        q.bind({{QStringLiteral(":d1"), department},
                {QStringLiteral(":d2"), department},
                {QStringLiteral(":d3"), department}});
    q.exec();
    std::vector<StaffPickRow> staff;
    // The displayed name is the trimmed last name, a comma and a space, then the first name as
    // stored.
    while (q.next())
        staff.push_back({withoutTrailingBlanks(q.value(QStringLiteral("Last Name")).toString()) +
                             QStringLiteral(", ") + q.value(QStringLiteral("First Name")).toString(),
                         q.value(QStringLiteral("Code")).toString()});
    // By the name as shown, which both engines would order alike only in SQL of their own.
    std::stable_sort(staff.begin(), staff.end(), [](const StaffPickRow& a, const StaffPickRow& b) {
        // Names equal apart from case keep the order the database returned them in, because the
        // sort is stable.
        return a.name.compare(b.name, Qt::CaseInsensitive) < 0;
    });
    return staff;
}

std::optional<QString> Staff::serverName(const QString& code) {
    db::Query q(m_connection, QStringLiteral("SELECT \"Nickname\", \"First Name\"\n"
                                             "FROM \"Staff\"\n"
                                             "WHERE \"Code\" = :code"));
    q.bind(QStringLiteral(":code"), code).exec();
    if (!q.next())
        return std::nullopt;
    const QString nickname = q.value(QStringLiteral("Nickname")).toString();
    // A null or empty nickname falls back to "First Name", which may itself be empty.
    return nickname.isEmpty() ? q.value(QStringLiteral("First Name")).toString() : nickname;
}

} // namespace data
