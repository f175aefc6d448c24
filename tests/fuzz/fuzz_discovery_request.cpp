// Fuzz target: a datagram the data server's responder receives, answered with its reply or not at all.
#include "dataserver/Responder.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const dataserver::ResponderOptions options = [] {
        dataserver::ResponderOptions o;
        o.name = QStringLiteral("Kitchen");
        o.version = QStringLiteral("1.0");
        return o;
    }();
    static const dataserver::Responder responder(options, [] { return QStringList{QStringLiteral("OVT")}; });
    const QByteArray datagram(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const std::optional<QByteArray> answer = responder.answerFor(datagram);
    if (answer && *answer != dataserver::replyFor(options))
        std::abort();
    // Only a request is answered, and never for the program un-registered here.
    if (answer && !datagram.startsWith("Helloooo dbserver"))
        std::abort();
    if (answer && datagram == "Helloooo dbserver:OVT")
        std::abort();
    return 0;
}
