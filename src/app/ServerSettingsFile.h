#pragma once

#include <QSettings>
#include <QString>
#include <memory>

namespace app {

// The server settings file: the application code followed by "DS.ini" in the program's data folder.
class ServerSettingsFile {
public:
    // appCode "OVT" names "OVTDS.ini" in `folder` (the program's data folder when empty).
    explicit ServerSettingsFile(const QString& appCode, const QString& folder = QString());

    QString path() const;

    int localServer() const;  // [Database] LocalServer, 0 when missing
    QString serverIP() const; // [Database] ServerIP
    QString lastServerName() const;
    QString dataFolder() const; // [Database] DataFolder: the embedded databases' folder

    void setServerIP(const QString& address);
    void setLastServerName(const QString& name);

    QSettings& settings() { return *m_settings; }

private:
    std::unique_ptr<QSettings> m_settings;
};

} // namespace app
