/*
 * Gives each DbTest a fresh application database on its engine. On SQLite, a schema file is built
 * once per process in a temporary folder and copied for every test. On PostgreSQL, one database
 * named after the process id is created once, and its tables are truncated before each test. Every
 * PostgreSQL database made here is registered with a gtest global environment, whose TearDown
 * drops them all when the program ends. makeEmptyDatabase and makeScratchDatabase make further
 * named databases the same way.
 */
#include "support/DbFixture.h"

#include "dataserver/Provisioning.h"
#include "db/Query.h"
#include "db/SchemaDdl.h"

#include <QCoreApplication>
#include <QFile>
#include <QSysInfo>

namespace testsupport {
namespace {

// The process id keeps two test programs that run against one server from sharing or dropping each
// other's databases.
QString processTag() {
    return QStringLiteral("ovt_test_%1").arg(QCoreApplication::applicationPid());
}

// Databases this program made on the test server; dropped when it ends.
class ScratchDatabases : public ::testing::Environment {
public:
    static ScratchDatabases& instance() {
        // gtest owns the registered environment and runs its TearDown after all tests. The
        // function-local static makes sure it is registered only once.
        static ScratchDatabases* env =
            static_cast<ScratchDatabases*>(::testing::AddGlobalTestEnvironment(new ScratchDatabases));
        return *env;
    }
    void add(const QString& name) { m_names << name; }
    void TearDown() override {
        // With no server or no names there is nothing to drop. WITH (FORCE) drops a database even
        // while a connection to it is still open.
        const auto admin = testServerAdmin();
        if (!admin || m_names.isEmpty())
            return;
        db::Connection server(*admin);
        for (const QString& name : m_names)
            db::execute(server,
                        QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(db::quoted(name)));
    }

private:
    QStringList m_names;
};

QString sqliteTemplate() {
    // Both are static, so the template file lives until the process ends. An empty path marks the
    // first call, the only one that builds the schema.
    static QTemporaryDir dir;
    static QString file;
    if (file.isEmpty()) {
        file = dir.filePath(QStringLiteral("template.sqlite"));
        db::ConnectionSettings s = db::ConnectionSettings::sqlite(file);
        s.createIfMissing = true;
        db::Connection c(s);
        dataserver::createSchema(c, db::SchemaKind::Application, QStringLiteral("test"));
    }
    return file;
}

const db::ConnectionSettings& pgTestDatabase() {
    // The lambda runs once, on first use, from SetUp after OVT_REQUIRE_ENGINE has confirmed a
    // server. A database left behind by an earlier process with the same id is dropped before it
    // is made again.
    static const db::ConnectionSettings settings = [] {
        db::ConnectionSettings s = *testServerAdmin();
        s.database = processTag();
        {
            db::Connection server(*testServerAdmin());
            db::execute(server, QStringLiteral("DROP DATABASE IF EXISTS %1").arg(db::quoted(s.database)));
            db::execute(server, QStringLiteral("CREATE DATABASE %1").arg(db::quoted(s.database)));
        }
        ScratchDatabases::instance().add(s.database);
        db::Connection c(s);
        dataserver::createSchema(c, db::SchemaKind::Application, QStringLiteral("test"));
        return s;
    }();
    return settings;
}

void emptyAllTables(db::Connection& c) {
    QStringList names;
    for (const db::TableDef& t : db::schemaTables(db::SchemaKind::Application))
        if (t.name != QLatin1String("SchemaVersion")) // the database stays of this program's version
            names << db::quoted(t.name);
    // One TRUNCATE covers all tables. RESTART IDENTITY makes row numbers start again at 1 in each
    // test, as they do on a fresh copy of the empty SQLite template.
    db::execute(c, QStringLiteral("TRUNCATE %1 RESTART IDENTITY").arg(names.join(QStringLiteral(", "))));
}

} // namespace

std::optional<db::ConnectionSettings> testServerAdmin() {
    bool ok = false;
    // Without a parsable port there is no server. The user defaults to postgres and the password
    // to empty, and the connection goes to the postgres database.
    const int port = qEnvironmentVariableIntValue("OVT_TEST_PG_PORT", &ok);
    if (!ok)
        return std::nullopt;
    return db::ConnectionSettings::postgres(
        QStringLiteral("127.0.0.1"), port, QStringLiteral("postgres"),
        qEnvironmentVariable("OVT_TEST_PG_USER", QStringLiteral("postgres")),
        qEnvironmentVariable("OVT_TEST_PG_PASSWORD"));
}

void DbTest::SetUp() {
    // A skip or failure returns from SetUp here, leaving m_connection null.
    OVT_REQUIRE_ENGINE(engine());
    if (engine() == db::Engine::SQLite) {
        const QString file = m_dir.filePath(QStringLiteral("test.sqlite"));
        ASSERT_TRUE(QFile::copy(sqliteTemplate(), file));
        QFile::setPermissions(file, QFile::ReadOwner | QFile::WriteOwner);
        m_settings = db::ConnectionSettings::sqlite(file);
        m_connection = std::make_unique<db::Connection>(m_settings);
    } else {
        m_settings = pgTestDatabase();
        m_connection = std::make_unique<db::Connection>(m_settings);
        // The shared database still holds the previous test's rows, so it is emptied before every
        // test.
        emptyAllTables(*m_connection);
    }
}

void DbTest::TearDown() {
    // Closes the connection in TearDown, before the fixture and its temporary folder are
    // destroyed.
    m_connection.reset();
}

std::unique_ptr<db::Connection> DbTest::openAnother() const {
    return std::make_unique<db::Connection>(m_settings);
}

std::string engineName(const ::testing::TestParamInfo<db::Engine>& info) {
    return info.param == db::Engine::SQLite ? "SQLite" : "PostgreSQL";
}

db::ConnectionSettings makeEmptyDatabase(db::Engine engine, const QString& folder, const QString& name) {
    if (engine == db::Engine::SQLite) {
        db::ConnectionSettings s = db::ConnectionSettings::sqlite(db::sqliteFileOf(folder, name));
        s.createIfMissing = true;
        // Opening the connection once with createIfMissing makes the file. The flag is then
        // cleared, so the returned settings do not make a new file.
        db::Connection{s};
        s.createIfMissing = false;
        return s;
    }
    db::ConnectionSettings s = *testServerAdmin();
    // Example: the name "Old Data" under process id 4242 gives ovt_test_4242_old_data.
    s.database = processTag() + QLatin1Char('_') + name.toLower().replace(QLatin1Char(' '), QLatin1Char('_'));
    db::Connection server(*testServerAdmin());
    db::execute(server, QStringLiteral("DROP DATABASE IF EXISTS %1").arg(db::quoted(s.database)));
    db::execute(server, QStringLiteral("CREATE DATABASE %1").arg(db::quoted(s.database)));
    ScratchDatabases::instance().add(s.database);
    return s;
}

db::ConnectionSettings makeScratchDatabase(db::Engine engine, db::SchemaKind kind, const QString& folder,
                                           const QString& name) {
    const db::ConnectionSettings s = makeEmptyDatabase(engine, folder, name);
    db::Connection c(s);
    // The schema is tagged "test" on SQLite and with the machine's host name on PostgreSQL.
    dataserver::createSchema(
        c, kind, engine == db::Engine::SQLite ? QStringLiteral("test") : QSysInfo::machineHostName());
    return s;
}

} // namespace testsupport
