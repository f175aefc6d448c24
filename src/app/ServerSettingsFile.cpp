/*
 * Keeps the server settings in an INI file named from the application code, read and written
 * through one QSettings object made at construction. Getters return a default when a key is
 * missing, mostly an empty string. Setters and removers change the settings held by that object,
 * and sync() writes pending changes to the file. folder() is derived from the file's own path, so
 * it follows whatever folder the constructor chose.
 */
#include "app/ServerSettingsFile.h"

#include "platform/ProgramFolders.h"

#include <QDir>
#include <QFileInfo>

namespace app {
namespace {
// Keys are section/name pairs: in INI format "Database/LocalServer" is stored as LocalServer under
// [Database].
const QString kLocalServer = QStringLiteral("Database/LocalServer");
const QString kClearAppRegistries = QStringLiteral("Database/ClearAppRegistries");
const QString kServerName = QStringLiteral("Database/ServerName");
const QString kLastServerName = QStringLiteral("Database/LastServerName");
const QString kServerIP = QStringLiteral("Database/ServerIP");
const QString kDataFolder = QStringLiteral("Database/DataFolder");
const QString kAdapter = QStringLiteral("Network/Adapter");
} // namespace

ServerSettingsFile::ServerSettingsFile(const QString& appCode, const QString& folder) {
    // An empty folder falls back to the program's data folder; QDir::filePath joins the file name
    // to either one.
    const QString dir = folder.isEmpty() ? platform::programDataFolder() : folder;
    m_settings = std::make_unique<QSettings>(QDir(dir).filePath(appCode + QStringLiteral("DS.ini")),
                                             QSettings::IniFormat);
}

QString ServerSettingsFile::path() const {
    return m_settings->fileName();
}

QString ServerSettingsFile::folder() const {
    // absolutePath drops the file name, so for a file OVTDS.ini in the data folder this gives the
    // data folder itself.
    return QFileInfo(path()).absolutePath();
}

int ServerSettingsFile::localServer() const {
    return m_settings->value(kLocalServer, 0).toInt();
}

bool ServerSettingsFile::clearAppRegistries() const {
    // A missing key reads true, so registries are cleared unless the file says otherwise.
    return m_settings->value(kClearAppRegistries, true).toBool();
}

QString ServerSettingsFile::serverName() const {
    return m_settings->value(kServerName).toString();
}

QString ServerSettingsFile::lastServerName() const {
    return m_settings->value(kLastServerName).toString();
}

QString ServerSettingsFile::serverIP() const {
    return m_settings->value(kServerIP).toString();
}

QString ServerSettingsFile::adapter() const {
    return m_settings->value(kAdapter).toString();
}

QString ServerSettingsFile::dataFolder() const {
    return m_settings->value(kDataFolder).toString();
}

// Stored as 1 or 0 rather than true or false; toBool() in clearAppRegistries reads either form
// back.
void ServerSettingsFile::setClearAppRegistries(bool clear) {
    // Written as the INI files of the suite write Booleans.
    m_settings->setValue(kClearAppRegistries, clear ? 1 : 0);
}

void ServerSettingsFile::removeClearAppRegistries() {
    m_settings->remove(kClearAppRegistries);
}

void ServerSettingsFile::setServerName(const QString& name) {
    m_settings->setValue(kServerName, name);
}

void ServerSettingsFile::removeServerName() {
    m_settings->remove(kServerName);
}

void ServerSettingsFile::setLastServerName(const QString& name) {
    m_settings->setValue(kLastServerName, name);
}

void ServerSettingsFile::setServerIP(const QString& address) {
    m_settings->setValue(kServerIP, address);
}

void ServerSettingsFile::setAdapter(const QString& mac) {
    m_settings->setValue(kAdapter, mac);
}

void ServerSettingsFile::removeAdapter() {
    m_settings->remove(kAdapter);
}

// Writes unsaved changes to the file and reloads values changed there in the meantime by another
// process.
void ServerSettingsFile::sync() {
    m_settings->sync();
}

} // namespace app
