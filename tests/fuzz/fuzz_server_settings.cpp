// Fuzz target: the server settings file as the station finds it, read through every value the station asks
// for.
#include "FuzzFile.h"
#include "services/ServerSettingsFile.h"

#include <QFileInfo>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QString path =
        fuzzInputFile(QStringLiteral("OVTDS.ini"),
                      QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size)));
    const services::ServerSettingsFile settings(QStringLiteral("OVT"), QFileInfo(path).path());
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
