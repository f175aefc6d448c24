/*
 * Builds the broadcast request and reads server replies: ReplyText turns a datagram into text,
 * IsServerReply and IsSetupOnlyReply sort it, and ParseServerReply splits it into name, ports and
 * version, with portOf checking both ports.
 */
#include "discovery/ServerReply.h"

namespace discovery {
namespace {

// Empty for text that is not a whole number or lies outside 1 to 65535; "0" and "65536" are both
// refused.
std::optional<int> portOf(const QString& text) {
    bool ok = false;
    const int port = text.toInt(&ok);
    if (!ok || port < 1 || port > 65535)
        return std::nullopt;
    return port;
}

} // namespace

QByteArray DiscoveryRequest(const QString& appCode) {
    if (appCode.isEmpty())
        return QByteArrayLiteral("Helloooo dbserver");
    return QByteArrayLiteral("Helloooo dbserver:") + appCode.toLatin1();
}

QString ReplyText(const QByteArray& datagram) {
    // Keeps at most kReplyBufferSize - 1 bytes (1023), then stops at the first zero byte; a
    // 2000-byte datagram with no zero byte gives 1023 characters.
    QByteArray text = datagram.left(kReplyBufferSize - 1);
    const int zero = text.indexOf('\0');
    if (zero >= 0)
        text.truncate(zero);
    return QString::fromLatin1(text);
}

bool IsServerReply(const QString& text) {
    return text.startsWith(QLatin1String("dbsFound"));
}

bool IsSetupOnlyReply(const QString& text) {
    // Index 8 is the character right after "dbsFound", so "dbsFoundX:..." is set-up only; this
    // check does not itself test for the prefix.
    return text.size() > 8 && text[8] == QLatin1Char('X');
}

std::optional<ServerReply> ParseServerReply(const QString& text) {
    // Each mark is looked for after the one before it, in the reply text alone: a sender address with
    // colons (IPv6) or a "#" in a name cannot move the fields.
    const qsizetype colon = text.indexOf(QLatin1Char(':'));
    if (colon < 0)
        return std::nullopt;
    const qsizetype quote = text.indexOf(QLatin1Char('`'), colon + 1);
    if (quote < 0)
        return std::nullopt;
    const qsizetype tilde = text.indexOf(QLatin1Char('~'), quote + 1);
    if (tilde < 0)
        return std::nullopt;
    const qsizetype hash = text.indexOf(QLatin1Char('#'), tilde + 1);
    // Trace: "dbsFound:Main`5000~5001#2.1" gives colon 8, quote 13, tilde 18 and hash 23, so the
    // main port is mid(14, 4) = "5000", the admin port "5001", the name "Main" and the version
    // "2.1".
    const std::optional<int> mainPort = portOf(text.mid(quote + 1, tilde - quote - 1));
    const std::optional<int> adminPort =
        portOf(hash < 0 ? text.mid(tilde + 1) : text.mid(tilde + 1, hash - tilde - 1));
    if (!mainPort || !adminPort)
        return std::nullopt;
    ServerReply reply;
    reply.name = text.mid(colon + 1, quote - colon - 1);
    reply.mainPort = *mainPort;
    reply.adminPort = *adminPort;
    if (hash >= 0)
        reply.version = text.mid(hash + 1);
    return reply;
}

QString ServerDisplayLine(const QString& name, const QString& address) {
    return QStringLiteral("\\\\") + name + QStringLiteral("  - ") + address;
}

} // namespace discovery
