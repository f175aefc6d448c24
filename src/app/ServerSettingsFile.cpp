#include "app/ServerSettingsFile.h"

#include "platform/ProgramFolders.h"

#include <QDir>

namespace app {

ServerSettingsFile::ServerSettingsFile(const QString& appCode, const QString& folder) {
    const QString dir = folder.isEmpty() ? platform::programDataFolder() : folder;
    m_settings = std::make_unique<QSettings>(QDir(dir).filePath(appCode + QStringLiteral("DS.ini")),
                                             QSettings::IniFormat);
}

QString ServerSettingsFile::path() const {
    return m_settings->fileName();
}

int ServerSettingsFile::localServer() const {
    return m_settings->value(QStringLiteral("Database/LocalServer"), 0).toInt();
}

QString ServerSettingsFile::serverIP() const {
    return m_settings->value(QStringLiteral("Database/ServerIP")).toString();
}

QString ServerSettingsFile::lastServerName() const {
    return m_settings->value(QStringLiteral("Database/LastServerName")).toString();
}

QString ServerSettingsFile::dataFolder() const {
    return m_settings->value(QStringLiteral("Database/DataFolder")).toString();
}

void ServerSettingsFile::setServerIP(const QString& address) {
    m_settings->setValue(QStringLiteral("Database/ServerIP"), address);
}

void ServerSettingsFile::setLastServerName(const QString& name) {
    m_settings->setValue(QStringLiteral("Database/LastServerName"), name);
}

} // namespace app
