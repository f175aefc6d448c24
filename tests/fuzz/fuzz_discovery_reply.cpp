// Fuzz target: a datagram a station receives while it searches for its data server.
#include "discovery/ServerReply.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray datagram(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    // The text taken from the datagram must stay shorter than the reply buffer and hold no NUL
    // character, whatever bytes arrive.
    const QString text = discovery::ReplyText(datagram);
    if (text.size() >= discovery::kReplyBufferSize || text.contains(QChar(0)))
        std::abort();
    discovery::IsServerReply(text);
    discovery::IsSetupOnlyReply(text);
    // A parsed reply must carry both ports in 1..65535 and a name with no backtick before it is
    // shown beside a fixed address.
    if (const std::optional<discovery::ServerReply> reply = discovery::ParseServerReply(text)) {
        if (reply->mainPort < 1 || reply->mainPort > 65535 || reply->adminPort < 1 ||
            reply->adminPort > 65535)
            std::abort();
        if (reply->name.contains(QLatin1Char('`')))
            std::abort();
        discovery::ServerDisplayLine(reply->name, QStringLiteral("127.0.0.1"));
    }
    return 0;
}
