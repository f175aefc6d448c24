#include "dataserver/Provisioning.h"
#include "core/WallClock.h"
#include "data/ProgramOptions.h"
#include "data/Reservations.h"
#include "dataserver/ConnInfo.h"
#include "dataserver/RestaurantLoader.h"
#include "dataserver/ServerProcedures.h"
#include "db/DbError.h"
#include "db/Query.h"
#include "db/SchemaDdl.h"
#include "db/SqlValue.h"
#include "db/Transaction.h"
#include "support/DbFixture.h"
#include "support/QtPrinters.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <algorithm>
#include <map>
#include <utility>

using testsupport::DbTest;

namespace {
int count(db::Connection& c, const QString& table) {
    return db::scalar(c, QStringLiteral("SELECT COUNT(*) FROM \"%1\"").arg(table)).toInt();
}
const QDateTime kNow = core::wallClock(QDate(2026, 12, 12), QTime(19, 30, 0));
const QDateTime kService = kNow.addSecs(-150 * 60);
} // namespace

TEST(RestaurantValues, RelativeTimesColoursAndErrors) {
    const db::ColumnDef start{QStringLiteral("Start Time"), db::ColumnType::DateTime};
    const db::ColumnDef day{QStringLiteral("Business Day"), db::ColumnType::Date};
    const db::ColumnDef fill{QStringLiteral("Fill Color"), db::ColumnType::Integer};
    struct Case {
        const char* text;
        QDateTime expected;
    };
    const Case cases[] = {
        {"@now", kNow},
        {"@now-25m", kNow.addSecs(-25 * 60)},
        {"@now+2h", kNow.addSecs(2 * 3600)},
        {"@now-1d", kNow.addDays(-1)},
        {"@service", kService},
        {"@service+90m", kService.addSecs(90 * 60)},
        {"@today 18:05", core::wallClock(kNow.date(), QTime(18, 5))},
        {"@today+1d 9:30", core::wallClock(kNow.date().addDays(1), QTime(9, 30))},
        {"2026-01-02 03:04:05", core::wallClock(QDate(2026, 1, 2), QTime(3, 4, 5))},
    };
    for (const Case& c : cases)
        EXPECT_EQ(dataserver::storedValue(start, QString::fromLatin1(c.text), kNow, kService).toDateTime(),
                  c.expected)
            << c.text;
    EXPECT_EQ(dataserver::storedValue(day, QStringLiteral("@today-1d"), kNow, kService).toDate(),
              kNow.date().addDays(-1));
    // "#RRGGBB" is stored as $00BBGGRR, red in the low byte.
    EXPECT_EQ(dataserver::storedValue(fill, QStringLiteral("#102030"), kNow, kService).toInt(), 0x302010);
    // Offsets beyond any date are refused, not overflowed or read as none.
    for (const char* bad :
         {"@later", "@today 25:00", "yesterday", "@now+99999999999999999d", "@now-99999999999999999999m",
          "@today+99999999999d", "@today-9999999999999d 10:00"})
        EXPECT_THROW(dataserver::storedValue(start, QString::fromLatin1(bad), kNow, kService),
                     dataserver::LoadError)
            << bad;
    EXPECT_THROW(dataserver::storedValue(fill, QStringLiteral("#12345"), kNow, kService),
                 dataserver::LoadError);
    EXPECT_THROW(dataserver::storedValue(fill, true, kNow, kService), dataserver::LoadError);
}

TEST(ConnInfo, ReadsKeyValuePairs) {
    const auto s = dataserver::parseConnInfo(
        QStringLiteral("host=127.0.0.1 port=22007 user=postgres password='a b\\'c'"));
    ASSERT_TRUE(s);
    EXPECT_EQ(s->host, QStringLiteral("127.0.0.1"));
    EXPECT_EQ(s->port, 22007);
    EXPECT_EQ(s->password, QStringLiteral("a b'c"));
    EXPECT_FALSE(dataserver::parseConnInfo(QStringLiteral("port=abc")));
    EXPECT_FALSE(dataserver::parseConnInfo(QStringLiteral("nonsense")));
    EXPECT_FALSE(dataserver::parseConnInfo(QStringLiteral("colour=blue")));
}

class RestaurantLoad : public DbTest {};

TEST_P(RestaurantLoad, SampleRestaurantLoadsWithRowsThatReferToEachOther) {
    const int rows = dataserver::loadRestaurant(conn(), dataserver::sampleRestaurantJson(), kNow);
    EXPECT_GT(rows, 100);
    EXPECT_GE(count(conn(), QStringLiteral("Room")), 3);
    EXPECT_GE(
        db::scalar(conn(), QStringLiteral("SELECT COUNT(*) FROM \"DiningTable\" WHERE \"Type\" = 1")).toInt(),
        30);
    EXPECT_GE(count(conn(), QStringLiteral("Staff")), 12);
    EXPECT_GE(count(conn(), QStringLiteral("Customer")), 30);
    // Every seated party sits at a table that exists, and every station's server is on the staff.
    EXPECT_EQ(db::scalar(conn(), QStringLiteral(
                                     "SELECT COUNT(*) FROM \"DiningTableItem\" i WHERE NOT EXISTS "
                                     "(SELECT 1 FROM \"DiningTable\" t WHERE t.\"Code\" = i.\"Table Code\")"))
                  .toInt(),
              0);
    EXPECT_EQ(
        db::scalar(conn(), QStringLiteral("SELECT COUNT(*) FROM \"ServerStation\" s WHERE NOT EXISTS "
                                          "(SELECT 1 FROM \"Staff\" f WHERE f.\"Code\" = s.\"Server Code\")"))
            .toInt(),
        0);
    // New rows are numbered after the loaded ones.
    const qint64 before =
        db::scalar(conn(), QStringLiteral("SELECT MAX(\"Number\") FROM \"WaitList\"")).toLongLong();
    db::Query q(conn(), QStringLiteral(
                            "INSERT INTO \"WaitList\" (\"Status\") VALUES ('Waiting') RETURNING \"Number\""));
    q.exec();
    ASSERT_TRUE(q.next());
    EXPECT_GT(q.value(0).toLongLong(), before);
}

TEST_P(RestaurantLoad, ABadFileWritesNothing) {
    const QByteArray json =
        R"({"tables": {"Room": [{"Number": 1}], "Staff": [{"Code": "A", "Shoe Size": 9}]}})";
    EXPECT_THROW(dataserver::loadRestaurant(conn(), json, kNow), dataserver::LoadError);
    EXPECT_EQ(count(conn(), QStringLiteral("Room")), 0);
    EXPECT_THROW(dataserver::loadRestaurant(conn(), "{not json", kNow), dataserver::LoadError);
    // From when a row stands must be a moment, and what it stood as before a row.
    for (const QByteArray& row : {QByteArray(R"({"Number": 1, "@since": "soon"})"),
                                  QByteArray(R"({"Number": 1, "@before": {"Name": "Patio"}})"),
                                  QByteArray(R"({"Number": 1, "@since": "@now+1h", "@before": "Patio"})")})
        EXPECT_THROW(dataserver::loadRestaurant(conn(), R"({"tables": {"Room": [)" + row + "]}}", kNow),
                     dataserver::LoadError)
            << row.toStdString();
    EXPECT_EQ(count(conn(), QStringLiteral("Room")), 0);
}

namespace {

// Every row of every application table as text, by table, in the order of its columns' values.
std::map<QString, QStringList> everyRow(db::Connection& c) {
    std::map<QString, QStringList> tables;
    for (const db::TableDef& table : db::schemaTables(db::SchemaKind::Application)) {
        QStringList columns;
        QStringList order;
        for (const db::ColumnDef& column : table.columns) {
            columns << db::quoted(column.name);
            order << QString::number(order.size() + 1);
        }
        db::Query q(c, QStringLiteral("SELECT %1 FROM %2 ORDER BY %3")
                           .arg(columns.join(u','), db::quoted(table.name), order.join(u',')));
        q.exec();
        while (q.next()) {
            QStringList row;
            for (int i = 0; i < int(table.columns.size()); ++i) {
                const db::ColumnType type = table.columns[i].type;
                const QVariant value = q.value(i);
                if (value.isNull())
                    row << QStringLiteral("null");
                else if (type == db::ColumnType::DateTime || type == db::ColumnType::Date)
                    row << db::toSqlText(db::toDateTime(value));
                else if (type == db::ColumnType::Blob)
                    row << QString::fromLatin1(value.toByteArray().toHex());
                else
                    row << value.toString();
            }
            tables[table.name] << row.join(u'|');
        }
    }
    return tables;
}

// Times of the day the sample is made at, and how far its reservations of today move to lie within the
// day's reservation hours (10:30 to 22:30).
const struct SampleMoment {
    QTime time;
    int moved; // minutes
} kSampleMoments[] = {
    {QTime(19, 30), 0},    // all within the hours around now
    {QTime(7, 0), 392},    // the earliest, a check-in 182 minutes before now, at 10:30
    {QTime(12, 0), 92},    // the same check-in at 10:30
    {QTime(23, 30), -210}, // the latest, an end 150 minutes after now, at 22:30
    {QTime(0, 30), 782},   // past midnight, before the new day's hours
};

} // namespace

// The sample's reservations of today lie around the time it is made, yet within the day's reservation hours
// at any time: they move together and only as far as they must, and nothing else moves.
TEST_P(RestaurantLoad, TodaysSampleReservationsStayWithinTheDaysHoursWhenever) {
    const QByteArray sample = dataserver::sampleRestaurantJson();
    const QDate saturday = kNow.date();
    QList<int> shownAtHalfPastSeven;
    for (const SampleMoment& c : kSampleMoments) {
        const QDateTime now = core::wallClock(saturday, c.time);
        SCOPED_TRACE(c.time.toString().toStdString());
        // What the sample must give: the same file with those times written out where they were moved to.
        QString expected = QString::fromUtf8(sample);
        static const QRegularExpression service(QStringLiteral("@service([+-]\\d+)m"));
        for (QRegularExpressionMatch m = service.match(expected); m.hasMatch(); m = service.match(expected))
            expected.replace(m.capturedStart(), m.capturedLength(),
                             db::toSqlText(now.addSecs(60 * (c.moved + m.captured(1).toInt()))));
        ASSERT_FALSE(expected.contains(QStringLiteral("@service")));
        std::map<QString, QStringList> written;
        {
            db::Transaction undone(conn());
            dataserver::loadRestaurant(conn(), expected.toUtf8(), now);
            written = everyRow(conn());
        }
        db::Transaction undone(conn());
        dataserver::loadRestaurant(conn(), sample, now);
        const std::map<QString, QStringList> made = everyRow(conn());
        for (const auto& [table, rows] : written)
            EXPECT_EQ(made.at(table), rows) << table.toStdString();

        // The planner's day shows the same reservations at any time, all within the hours.
        const QTime from = data::options::getDateTime(conn(), QStringLiteral("Reservation Sat From")).time();
        const QTime to = data::options::getDateTime(conn(), QStringLiteral("Reservation Sat To")).time();
        QList<int> shown;
        for (const data::PlannedReservationRow& r : data::Reservations(conn()).day(saturday)) {
            shown << r.number;
            EXPECT_GE(r.startTime, core::wallClock(saturday, from)) << r.customerName.toStdString();
            EXPECT_LE(r.endTime, core::wallClock(saturday, to)) << r.customerName.toStdString();
        }
        std::sort(shown.begin(), shown.end());
        if (c.moved == 0)
            shownAtHalfPastSeven = shown;
        EXPECT_EQ(shown, shownAtHalfPastSeven);
    }
    EXPECT_EQ(shownAtHalfPastSeven.size(), 15);
}

namespace {

// Every stored date-time that lies after `now` and records what has happened: all of them but a
// reservation's planned times and the time a hold comes due. As "Table Number.Column".
QStringList pastAfter(db::Connection& c, const QDateTime& now) {
    QStringList found;
    for (const db::TableDef& table : db::schemaTables(db::SchemaKind::Application)) {
        QStringList columns;
        for (const db::ColumnDef& column : table.columns)
            if (column.type == db::ColumnType::DateTime || column.type == db::ColumnType::Date)
                columns << column.name;
        if (columns.isEmpty())
            continue;
        const QString key =
            table.column(QStringLiteral("Number")) ? QStringLiteral("Number") : table.columns.front().name;
        const bool hasStatus = table.column(QStringLiteral("Status"));
        QStringList selected{db::quoted(key),
                             hasStatus ? db::quoted(QStringLiteral("Status")) : QStringLiteral("''")};
        for (const QString& column : columns)
            selected << db::quoted(column);
        db::Query q(c, QStringLiteral("SELECT %1 FROM %2").arg(selected.join(u','), db::quoted(table.name)));
        q.exec();
        while (q.next())
            for (int i = 0; i < columns.size(); ++i) {
                const QString& column = columns[i];
                const bool planned =
                    (table.name == QLatin1String("Reservation") &&
                     (column == QLatin1String("Start Time") || column == QLatin1String("End Time"))) ||
                    (table.name == QLatin1String("DiningTableItem") &&
                     column == QLatin1String("Start Time") && q.value(1).toString() == QLatin1String("Hold"));
                const QVariant value = q.value(i + 2);
                if (!planned && !value.isNull() && db::toDateTime(value) > now)
                    found << QStringLiteral("%1 %2.%3").arg(table.name, q.value(0).toString(), column);
            }
    }
    return found;
}

// What disagrees between the list rows of seated and finished parties and their table rows: a party seated
// from a list has its table row, on the reservation's day, and the wait stored on its list row is the whole
// minutes from joining the list, or checking in, to the table row's start. No wait is negative.
QStringList partiesWhoseRowsDisagree(db::Connection& c) {
    QStringList found;
    for (const QString& table : {QStringLiteral("WaitList"), QStringLiteral("Reservation")}) {
        const bool isReservation = table == QLatin1String("Reservation");
        const QString sourceList = isReservation ? QStringLiteral("Reservation") : QStringLiteral("Wait");
        const QString began =
            isReservation ? QStringLiteral("Check In Time") : QStringLiteral("Date Created");
        db::Query q(c,
                    QStringLiteral("SELECT l.\"Number\", l.\"Status\", l.\"Actual Wait Time\", l.%1, %2, "
                                   "i.\"Status\", i.\"Start Time\" FROM %3 l LEFT JOIN \"DiningTableItem\" i "
                                   "ON i.\"Source List\" = :list AND i.\"Source Number\" = l.\"Number\" "
                                   "ORDER BY l.\"Number\", i.\"Start Time\"")
                        .arg(db::quoted(began),
                             isReservation ? QStringLiteral("l.\"Start Time\"") : QStringLiteral("NULL"),
                             db::quoted(table)));
        q.bind(QStringLiteral(":list"), sourceList);
        q.exec();
        int previous = 0;
        while (q.next()) {
            // A party seated at combined tables ended its wait at the first of them.
            if (std::exchange(previous, q.value(0).toInt()) == previous)
                continue;
            const QString row = QStringLiteral("%1 %2").arg(table, q.value(0).toString());
            const QString status = q.value(1).toString();
            const int wait = q.value(2).toInt();
            const QDateTime waitBegan = db::toDateTime(q.value(3));
            const QDateTime reserved = db::toDateTime(q.value(4));
            const QString itemStatus = q.value(5).toString();
            const QDateTime seated = db::toDateTime(q.value(6));
            if (wait < 0)
                found << row + QStringLiteral(": a negative wait");
            const bool seatedOrDone = status == QLatin1String("Seated") || status == QLatin1String("Done");
            if (!seatedOrDone && itemStatus.isEmpty())
                continue;
            if (itemStatus != status)
                found << row + QStringLiteral(": \"%1\" with a table row \"%2\"").arg(status, itemStatus);
            else if (isReservation && reserved.date() != seated.date())
                found << row + QStringLiteral(": reserved on %1, seated on %2")
                                   .arg(reserved.date().toString(Qt::ISODate),
                                        seated.date().toString(Qt::ISODate));
            else if (waitBegan.isValid() && wait != waitBegan.secsTo(seated) / 60)
                found << row + QStringLiteral(": a wait of %1 from %2 to %3")
                                   .arg(QString::number(wait), waitBegan.toString(Qt::ISODate),
                                        seated.toString(Qt::ISODate));
        }
    }
    return found;
}

} // namespace

// Whenever the sample is made, what it records as having happened (arrivals, check-ins, seats, ends, the
// stamps of every row) lies at or before that moment, and its parties' rows agree with each other.
TEST_P(RestaurantLoad, WhatTheSampleRecordsAsPastLiesAtOrBeforeTheMomentItIsMadeWhenever) {
    const QByteArray sample = dataserver::sampleRestaurantJson();
    for (const SampleMoment& c : kSampleMoments) {
        const QDateTime now = core::wallClock(kNow.date(), c.time);
        SCOPED_TRACE(c.time.toString().toStdString());
        db::Transaction undone(conn());
        dataserver::loadRestaurant(conn(), sample, now);
        EXPECT_EQ(pastAfter(conn(), now), QStringList());
        EXPECT_EQ(partiesWhoseRowsDisagree(conn()), QStringList());
        // A host still finds parties waiting and seated.
        EXPECT_GT(db::scalar(conn(),
                             QStringLiteral("SELECT COUNT(*) FROM \"WaitList\" WHERE \"Status\" = 'Waiting'"))
                      .toInt(),
                  3);
        EXPECT_GT(
            db::scalar(conn(),
                       QStringLiteral("SELECT COUNT(*) FROM \"DiningTableItem\" WHERE \"Status\" = 'Seated'"))
                .toInt(),
            5);
    }
}

// A file whose reservation hours differ by weekday places its reservations within the hours of the day it
// is made on, a Saturday here, whose hours are 18:00 to 22:30.
TEST_P(RestaurantLoad, AFilesReservationsFollowTheHoursOfTheDayItIsMadeOn) {
    const QByteArray json = R"({"tables": {
        "ProgramOptions": [
            {"Property": "Reservation Fri From", "Value": "0.375"},
            {"Property": "Reservation Fri To", "Value": "0.5"},
            {"Property": "Reservation Sat From", "Value": "0.75"},
            {"Property": "Reservation Sat To", "Value": "0.9375"},
            {"Property": "Reservation Sun From", "Value": "0.5"},
            {"Property": "Reservation Sun To", "Value": "0.625"}
        ],
        "Reservation": [
            {"Number": 1, "Status": "Waiting", "Start Time": "@service-30m", "End Time": "@service+60m"}
        ]}})";
    const struct {
        QTime made;
        QTime start;
    } cases[] = {
        {QTime(12, 0), QTime(18, 0)},  // moved to start as the day's hours begin
        {QTime(23, 30), QTime(21, 0)}, // moved to end as they end
        {QTime(20, 0), QTime(19, 30)}, // left around now
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.made.toString().toStdString());
        db::Transaction undone(conn());
        dataserver::loadRestaurant(conn(), json, core::wallClock(kNow.date(), c.made));
        EXPECT_EQ(
            db::toDateTime(db::scalar(conn(), QStringLiteral("SELECT \"Start Time\" FROM \"Reservation\""))),
            core::wallClock(kNow.date(), c.start));
    }
}

OVT_INSTANTIATE_ENGINES(RestaurantLoad);

TEST(InitDataFolder, RunningTwiceChangesNothingAndLosesNothing) {
    QTemporaryDir dir;
    dataserver::InitOptions options;
    options.sample = true;
    dataserver::initDataFolder(dir.path(), options, kNow);
    db::ConnectionSettings sample =
        db::ConnectionSettings::sqlite(db::sqliteFileOf(dir.path(), QStringLiteral("OVT Sample")));
    int staff = 0;
    {
        db::Connection c(sample);
        staff = count(c, QStringLiteral("Staff"));
        db::execute(c, QStringLiteral("INSERT INTO \"Room\" (\"Number\", \"Name\") VALUES (99, 'Terrace')"));
    }
    dataserver::initDataFolder(dir.path(), options, kNow);
    db::Connection c(sample);
    EXPECT_EQ(count(c, QStringLiteral("Staff")), staff);
    EXPECT_EQ(db::scalar(c, QStringLiteral("SELECT \"Name\" FROM \"Room\" WHERE \"Number\" = 99")).toString(),
              QStringLiteral("Terrace"));
    db::Connection data(
        db::ConnectionSettings::sqlite(db::sqliteFileOf(dir.path(), QStringLiteral("OVT Data"))));
    EXPECT_EQ(count(data, QStringLiteral("Staff")), 0); // only the sample database gets the sample
    db::Connection install(
        db::ConnectionSettings::sqlite(db::sqliteFileOf(dir.path(), QStringLiteral("Install"))));
    EXPECT_EQ(count(install, QStringLiteral("Installables")), 1);
}

TEST(InitPostgres, RolesDatabasesAndServerProcedures) {
    OVT_REQUIRE_ENGINE(db::Engine::PostgreSQL);
    dataserver::InitOptions options;
    options.sample = true;
    options.computerName = QStringLiteral("host-1");
    // The test run prepared the server already: a second init must keep everything.
    db::ConnectionSettings sampleAsUser = *testsupport::testServerAdmin();
    sampleAsUser.database = QStringLiteral("OVT Sample");
    sampleAsUser.user = QStringLiteral("OVT User");
    sampleAsUser.password = db::roles::kBuiltInPassword; // a second init asked for none: still the same
    int staff = 0;
    {
        db::Connection c(sampleAsUser);
        staff = count(c, QStringLiteral("Staff"));
    }
    dataserver::initPostgres(*testsupport::testServerAdmin(), options, kNow);
    db::Connection c(sampleAsUser);
    EXPECT_EQ(count(c, QStringLiteral("Staff")), staff);
    EXPECT_GT(staff, 0);

    const QDateTime now = db::toDateTime(db::scalar(c, QStringLiteral("SELECT \"GetDateTime\"()")));
    const QDateTime serverLocal = db::toDateTime(db::scalar(c, QStringLiteral("SELECT LOCALTIMESTAMP(0)")));
    EXPECT_LE(qAbs(now.secsTo(serverLocal)), 2);
    EXPECT_EQ(db::scalar(c, QStringLiteral("SELECT \"ServerID\"()")).toString(), QStringLiteral("host-1"));

    db::ConnectionSettings system = sampleAsUser;
    system.database = QStringLiteral("OVT System Data");
    system.user = QStringLiteral("SUser");
    db::Connection s(system);
    db::scalar(s, QStringLiteral("SELECT \"UnRegApp\"(:code)"),
               {{QStringLiteral(":code"), QStringLiteral("TST")}});
    db::scalar(s, QStringLiteral("SELECT \"UnRegApp\"(:code)"),
               {{QStringLiteral(":code"), QStringLiteral("TST")}});
    EXPECT_TRUE(dataserver::unregisteredCodes(s).contains(QStringLiteral("TST")));
    db::execute(s, QStringLiteral("DELETE FROM \"UnRegisteredApps\" WHERE \"Code\" = 'TST'"));
}

TEST(InitPostgres, ARolesPasswordChangesOnlyWhenAskedFor) {
    OVT_REQUIRE_ENGINE(db::Engine::PostgreSQL);
    db::Connection admin(*testsupport::testServerAdmin());
    const QString role = QStringLiteral("ovt_test_%1 station").arg(QCoreApplication::applicationPid());
    const auto signsOnWith = [&](const QString& password) {
        db::ConnectionSettings s = *testsupport::testServerAdmin();
        s.user = role;
        s.password = password;
        try {
            db::Connection c(s);
            return true;
        } catch (const db::DbError&) {
            return false;
        }
    };
    struct Step {
        std::optional<QString> asked;
        QString report;
        QString signsOn;
    };
    const Step steps[] = {
        {std::nullopt, QStringLiteral("Role \"%1\" created."), db::roles::kBuiltInPassword},
        {std::nullopt, QStringLiteral("Role \"%1\" left as it is."), db::roles::kBuiltInPassword},
        {QStringLiteral("s3cret"), QStringLiteral("Role \"%1\": password changed."),
         QStringLiteral("s3cret")},
        {std::nullopt, QStringLiteral("Role \"%1\" left as it is."), QStringLiteral("s3cret")},
    };
    for (const Step& step : steps) {
        EXPECT_EQ(dataserver::ensureRole(admin, role, step.asked), step.report.arg(role));
        EXPECT_TRUE(signsOnWith(step.signsOn)) << step.report.toStdString();
    }
    EXPECT_FALSE(signsOnWith(db::roles::kBuiltInPassword));
    db::execute(admin, QStringLiteral("DROP ROLE %1").arg(db::quoted(role)));
}
