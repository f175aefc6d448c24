// Fuzz target: the server settings file as the station finds it, read through every value the station asks
// for.
#include "services/ServerSettingsFile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static QTemporaryDir folder;
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    {
        QFile file(QDir(folder.path()).filePath(QStringLiteral("OVTDS.ini")));
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
            std::abort();
    }
    const services::ServerSettingsFile settings(QStringLiteral("OVT"), folder.path());
    settings.localServer();
    settings.clearAppRegistries();
    settings.serverName();
    settings.lastServerName();
    settings.serverIP();
    settings.adapter();
    settings.dataFolder();
    settings.userPassword();
    settings.systemPassword();
    settings.badLinesText();
    return 0;
}
