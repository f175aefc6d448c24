// Fuzz target: an INI file read line by line, one value written from outside text (a server name from a
// discovery reply, a typed address), saved and read again: no other value may change.
#include "FuzzFile.h"
#include "platform/IniFile.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

struct Name {
    const char* section;
    const char* key;
};
constexpr std::array<Name, 6> kNames{{{"Database", "ServerName"},
                                      {"Database", "LastServerName"},
                                      {"Database", "ServerIP"},
                                      {"Database", "LocalServer"},
                                      {"Database", "DataFolder"},
                                      {"Network", "Adapter"}}};

std::optional<QString> valueOf(const platform::IniFile& ini, const Name& name) {
    return ini.value(QString::fromLatin1(name.section), QString::fromLatin1(name.key));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0)
        return 0;
    const QByteArray bytes(reinterpret_cast<const char*>(data + 1), static_cast<qsizetype>(size - 1));
    const QString path = fuzzInputFile(QStringLiteral("fuzz.ini"), bytes);
    platform::IniFile ini(path);
    std::array<std::optional<QString>, kNames.size()> before;
    for (std::size_t i = 0; i < kNames.size(); ++i)
        before[i] = valueOf(ini, kNames[i]);

    // The first byte picks the value written; the last bytes of the file are the outside text.
    const std::size_t written = data[0] % kNames.size();
    ini.setValue(QString::fromLatin1(kNames[written].section), QString::fromLatin1(kNames[written].key),
                 QString::fromLatin1(bytes.right(64)));
    if (data[0] & 0x80)
        ini.remove(QString::fromLatin1(kNames[(written + 1) % kNames.size()].section),
                   QString::fromLatin1(kNames[(written + 1) % kNames.size()].key));
    if (!ini.save())
        std::abort();

    const platform::IniFile reread(path);
    for (std::size_t i = 0; i < kNames.size(); ++i)
        if (i != written && !((data[0] & 0x80) && i == (written + 1) % kNames.size()) &&
            valueOf(reread, kNames[i]) != before[i])
            std::abort(); // writing one value changed another
    return 0;
}
