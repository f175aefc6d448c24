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
    QString folder() const; // the folder of the file, where the discovery trace goes too

    int localServer() const;         // [Database] LocalServer, 0 when missing
    bool clearAppRegistries() const; // [Database] ClearAppRegistries, true when missing
    QString serverName() const;      // [Database] ServerName: the saved default server
    QString lastServerName() const;  // [Database] LastServerName
    QString serverIP() const;        // [Database] ServerIP
    QString adapter() const;         // [Network] Adapter: MAC text of the adapter to broadcast from
    QString dataFolder() const;      // [Database] DataFolder: the embedded databases' folder

    void setClearAppRegistries(bool clear);
    void removeClearAppRegistries();
    void setServerName(const QString& name);
    void removeServerName();
    void setLastServerName(const QString& name);
    void setServerIP(const QString& address);
    void setAdapter(const QString& mac);
    void removeAdapter();
    void sync();

    QSettings& settings() { return *m_settings; }

private:
    std::unique_ptr<QSettings> m_settings;
};

} // namespace app
