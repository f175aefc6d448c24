#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

// The datagrams of data-server discovery: the request a station broadcasts and the replies of the servers.
namespace discovery {

inline constexpr int kReplyBufferSize = 1024;

// "Helloooo dbserver:" followed by the application code; "Helloooo dbserver" for an empty code.
QByteArray DiscoveryRequest(const QString& appCode);

// The text of a reply datagram: at most the first 1023 bytes, ending at the first zero byte, 8-bit.
QString ReplyText(const QByteArray& datagram);

// A reply begins with "dbsFound"; a ninth character "X" marks a reply meant only for the server set-up.
bool IsServerReply(const QString& text);
bool IsSetupOnlyReply(const QString& text);

// The fields of a reply "dbsFound[X]:name`mainPort~adminPort[#version]".
struct ServerReply {
    QString name;
    int mainPort = 0;
    int adminPort = 0;
    QString version;
};

// Empty when a mark is missing or out of order, or a port is not a whole number from 1 to 65535.
std::optional<ServerReply> ParseServerReply(const QString& text);

// The server list's line: two backslashes, the name, two blanks, "- " and the sender address.
QString ServerDisplayLine(const QString& name, const QString& address);

} // namespace discovery
