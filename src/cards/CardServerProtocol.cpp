#include "cards/CardServerProtocol.h"

#include <QStringList>

namespace cards::cardserver {
namespace {

// Longest header and body accepted: a header that runs on, or a body beyond this, is garbage.
constexpr qsizetype kMaxHeader = 256;
constexpr qsizetype kMaxBody = 16 * 1024 * 1024;

// The header line and the body it announces, once both are in the buffer.
std::optional<std::pair<QString, QByteArray>> takeFrame(QByteArray& buffer, bool& garbage) {
    garbage = false;
    const qsizetype end = buffer.indexOf('\n');
    if (end < 0) {
        garbage = buffer.size() > kMaxHeader;
        return std::nullopt;
    }
    const QString header = QString::fromUtf8(buffer.left(end)).trimmed();
    bool ok = false;
    const qsizetype length = header.section(QLatin1Char(' '), -1).toLongLong(&ok);
    if (!ok || length < 0 || length > kMaxBody || end > kMaxHeader) {
        garbage = true;
        return std::nullopt;
    }
    if (buffer.size() < end + 1 + length)
        return std::nullopt;
    QByteArray body = buffer.mid(end + 1, length);
    buffer.remove(0, end + 1 + length);
    return std::make_pair(header, body);
}

} // namespace

QByteArray encodeRequest(const Message& message) {
    const QByteArray body = message.body.toUtf8();
    return (message.command + QLatin1Char(' ') + message.control + QLatin1Char(' ') +
            QString::number(body.size()) + QLatin1Char('\n'))
               .toUtf8() +
           body;
}

QByteArray encodeReply(const QString& body) {
    const QByteArray bytes = body.toUtf8();
    return QByteArray::number(bytes.size()) + '\n' + bytes;
}

std::optional<Message> takeRequest(QByteArray& buffer) {
    bool garbage = false;
    const auto frame = takeFrame(buffer, garbage);
    if (garbage) {
        buffer.clear();
        return Message{};
    }
    if (!frame)
        return std::nullopt;
    const QStringList parts = frame->first.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (parts.size() != 3)
        return Message{};
    return Message{parts[0], parts[1], QString::fromUtf8(frame->second)};
}

std::optional<QString> takeReply(QByteArray& buffer) {
    bool garbage = false;
    const auto frame = takeFrame(buffer, garbage);
    if (!frame)
        return std::nullopt;
    return QString::fromUtf8(frame->second);
}

QString clientReply(const QString& status, const QString& text, const QString& returnCode) {
    return QStringLiteral("<?xml version=\"1.0\"?>\r\n<RStream>\r\n<CmdResponse>\r\n"
                          "<ResponseOrigin>Client</ResponseOrigin>\r\n"
                          "<DSIXReturnCode>%1</DSIXReturnCode>\r\n<CmdStatus>%2</CmdStatus>\r\n"
                          "<TextResponse>%3</TextResponse>\r\n</CmdResponse>\r\n</RStream>\r\n")
        .arg(returnCode, status, text);
}

} // namespace cards::cardserver
