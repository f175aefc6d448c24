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

} // namespace

// The sample's reservations of today lie around the time it is made, yet within the day's reservation hours
// (10:30 to 22:30) at any time: they move together and only as far as they must, and nothing else moves.
TEST_P(RestaurantLoad, TodaysSampleReservationsStayWithinTheDaysHoursWhenever) {
    const QByteArray sample = dataserver::sampleRestaurantJson();
    const QDate saturday = kNow.date();
    const struct {
        QTime time;
        int moved; // minutes
    } cases[] = {
        {QTime(19, 30), 0},    // all within the hours around now
        {QTime(7, 0), 392},    // the earliest, a check-in 182 minutes before now, at 10:30
        {QTime(12, 0), 92},    // the same check-in at 10:30
        {QTime(23, 30), -210}, // the latest, an end 150 minutes after now, at 22:30
    };
    QList<int> shownAtHalfPastSeven;
    for (const auto& c : cases) {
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
