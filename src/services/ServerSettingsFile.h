#pragma once

#include "platform/IniFile.h"

#include <QString>

namespace services {

// The server settings file: the application code followed by "DS.ini" in the program's data folder. Read
// line by line: a line that cannot be read is skipped and told by badLinesText(). Changes are written by
// sync() and when the object ends.
class ServerSettingsFile {
public:
    // appCode "OVT" names "OVTDS.ini" in `folder` (the program's data folder when empty).
    explicit ServerSettingsFile(const QString& appCode, const QString& folder = QString());
    ~ServerSettingsFile();
    ServerSettingsFile(const ServerSettingsFile&) = delete;
    ServerSettingsFile& operator=(const ServerSettingsFile&) = delete;

    QString path() const;
    QString folder() const; // the folder of the file, where the discovery trace goes too

    int localServer() const;         // [Database] LocalServer, 0 when missing
    bool clearAppRegistries() const; // [Database] ClearAppRegistries, true when missing
    QString serverName() const;      // [Database] ServerName: the saved default server
    QString lastServerName() const;  // [Database] LastServerName
    QString serverIP() const;        // [Database] ServerIP
    QString adapter() const;         // [Network] Adapter: MAC text of the adapter to broadcast from
    QString dataFolder() const;      // [Database] DataFolder: the embedded databases' folder
    // The passwords of the server's station user and system user: OVT_USER_PASSWORD and OVT_SYSTEM_PASSWORD
    // in the environment, else [Database] UserPassword and SystemPassword, else the built-in one.
    QString userPassword() const;
    QString systemPassword() const;

    void setClearAppRegistries(bool clear);
    void removeClearAppRegistries();
    void setServerName(const QString& name);
    void removeServerName();
    void setLastServerName(const QString& name);
    void setServerIP(const QString& address);
    void setAdapter(const QString& mac);
    void removeAdapter();
    void sync();

    // The lines of the file that could not be read, for the user; empty when there are none.
    QString badLinesText() const;

    platform::IniFile& ini() { return m_ini; }

private:
    QString text(const QString& section, const QString& key) const;

    platform::IniFile m_ini;
};

} // namespace services
