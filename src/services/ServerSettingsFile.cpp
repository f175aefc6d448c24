/*
 * Reads and writes the station's server settings in an INI file named from the application code,
 * under keys in the Database and Network sections. Getters give empty text for a missing key,
 * except the passwords, which fall back on the environment and then the built-in password, and
 * ClearAppRegistries, which defaults to true. Setters change only the file held in memory. sync(),
 * which the destructor also runs, creates the folder and saves.
 */
#include "services/ServerSettingsFile.h"

#include "db/Schema.h"
#include "platform/ProgramFolders.h"

#include <QDir>
#include <QFileInfo>

namespace services {
namespace {
const QString kDatabase = QStringLiteral("Database");
const QString kNetwork = QStringLiteral("Network");
const QString kLocalServer = QStringLiteral("LocalServer");
const QString kClearAppRegistries = QStringLiteral("ClearAppRegistries");
const QString kServerName = QStringLiteral("ServerName");
const QString kLastServerName = QStringLiteral("LastServerName");
const QString kServerIP = QStringLiteral("ServerIP");
const QString kDataFolder = QStringLiteral("DataFolder");
const QString kAdapter = QStringLiteral("Adapter");

QString password(const platform::IniFile& ini, const char* variable, const QString& key) {
    // A set environment variable takes precedence over the file's key.
    if (qEnvironmentVariableIsSet(variable))
        return qEnvironmentVariable(variable);
    return ini.value(kDatabase, key).value_or(db::roles::kBuiltInPassword);
}

QString settingsPath(const QString& appCode, const QString& folder) {
    // An empty folder means the platform's program data folder; appCode "ABC" gives "ABCDS.ini"
    // there.
    const QString dir = folder.isEmpty() ? platform::programDataFolder() : folder;
    return QDir(dir).filePath(appCode + QStringLiteral("DS.ini"));
}

} // namespace

ServerSettingsFile::ServerSettingsFile(const QString& appCode, const QString& folder)
    : m_ini(settingsPath(appCode, folder)) {}

// The destructor saves, so changes made through setters are kept even without an explicit sync().
ServerSettingsFile::~ServerSettingsFile() {
    sync();
}

QString ServerSettingsFile::path() const {
    return m_ini.path();
}

QString ServerSettingsFile::folder() const {
    return QFileInfo(path()).absolutePath();
}

QString ServerSettingsFile::text(const QString& section, const QString& key) const {
    return m_ini.value(section, key).value_or(QString());
}

int ServerSettingsFile::localServer() const {
    // toInt gives 0 both for a missing key and for a value that is not a number.
    return text(kDatabase, kLocalServer).toInt();
}

bool ServerSettingsFile::clearAppRegistries() const {
    const std::optional<QString> value = m_ini.value(kDatabase, kClearAppRegistries);
    if (!value)
        return true;
    // Written as 1 or 0, as the suite's INI files write Booleans; "true" and "false" are read too.
    const QString v = value->trimmed().toLower();
    // "0", "false" in any case, and an empty or blank value read as false; anything else, such as
    // "yes" or "2", reads as true.
    return !(v == QLatin1String("0") || v == QLatin1String("false") || v.isEmpty());
}

QString ServerSettingsFile::serverName() const {
    return text(kDatabase, kServerName);
}

QString ServerSettingsFile::lastServerName() const {
    return text(kDatabase, kLastServerName);
}

QString ServerSettingsFile::serverIP() const {
    return text(kDatabase, kServerIP);
}

QString ServerSettingsFile::adapter() const {
    return text(kNetwork, kAdapter);
}

QString ServerSettingsFile::dataFolder() const {
    return text(kDatabase, kDataFolder);
}

QString ServerSettingsFile::userPassword() const {
    return password(m_ini, "OVT_USER_PASSWORD", QStringLiteral("UserPassword"));
}

QString ServerSettingsFile::systemPassword() const {
    return password(m_ini, "OVT_SYSTEM_PASSWORD", QStringLiteral("SystemPassword"));
}

void ServerSettingsFile::setClearAppRegistries(bool clear) {
    m_ini.setValue(kDatabase, kClearAppRegistries, clear ? QStringLiteral("1") : QStringLiteral("0"));
}

void ServerSettingsFile::removeClearAppRegistries() {
    m_ini.remove(kDatabase, kClearAppRegistries);
}

void ServerSettingsFile::setServerName(const QString& name) {
    m_ini.setValue(kDatabase, kServerName, name);
}

void ServerSettingsFile::removeServerName() {
    m_ini.remove(kDatabase, kServerName);
}

void ServerSettingsFile::setLastServerName(const QString& name) {
    m_ini.setValue(kDatabase, kLastServerName, name);
}

void ServerSettingsFile::setServerIP(const QString& address) {
    m_ini.setValue(kDatabase, kServerIP, address);
}

void ServerSettingsFile::setAdapter(const QString& mac) {
    m_ini.setValue(kNetwork, kAdapter, mac);
}

void ServerSettingsFile::removeAdapter() {
    m_ini.remove(kNetwork, kAdapter);
}

void ServerSettingsFile::sync() {
    // mkpath creates the folder and any missing parents so that save() has somewhere to write;
    // when the folder already exists it leaves it as it is.
    QDir().mkpath(folder());
    m_ini.save(); // the settings are a convenience: a file that cannot be written changes nothing else
}

QString ServerSettingsFile::badLinesText() const {
    // Empty text when every line was read, so callers can test isEmpty() before showing it.
    if (m_ini.badLines().isEmpty())
        return {};
    QString text = QStringLiteral("These lines of the settings file \"%1\" cannot be read and are skipped:")
                       .arg(QDir::toNativeSeparators(path()));
    for (const platform::IniFile::BadLine& line : m_ini.badLines())
        text += QStringLiteral("\nLine %1: %2").arg(QString::number(line.number), line.text);
    return text;
}

} // namespace services
