/*
 * Frames the messages between the payment controls and the card server: a header line whose last
 * space-separated field is the body's length in UTF-8 bytes, then exactly that many body bytes.
 * takeFrame is shared by takeRequest and takeReply, which call it on a receive buffer that grows
 * with each read. It removes a message from the front only once all of it has arrived, so any
 * partial data stays for the next call. clientReply builds the XML reply that the control hands
 * back when the server gives none.
 */
#include "cards/CardServerProtocol.h"

#include <QStringList>

namespace cards::cardserver {
namespace {

// The header line and the body it announces, once both are in the buffer.
Frame takeFrame(QByteArray& buffer, qsizetype maxBody, QString& header, QByteArray& body) {
    const qsizetype end = buffer.indexOf('\n');
    if (end < 0)
        return buffer.size() > kMaxHeader ? Frame::Garbage : Frame::Incomplete;
    if (end > kMaxHeader)
        return Frame::Garbage;
    header = QString::fromUtf8(buffer.left(end)).trimmed();
    bool ok = false;
    // section(-1) takes the last field, which is the length in both header forms: "PROCESS EMV 12"
    // and "12" both give 12. An empty or non-numeric field fails toLongLong, so the frame is
    // treated as Garbage.
    const qsizetype length = header.section(QLatin1Char(' '), -1).toLongLong(&ok);
    if (!ok || length < 0 || length > maxBody)
        return Frame::Garbage;
    // The buffer is left untouched here, so the next call parses the header again. For "5\nhel",
    // end is 1 and 3 < 1+1+5, so the frame is Incomplete.
    if (buffer.size() < end + 1 + length)
        return Frame::Incomplete;
    body = buffer.mid(end + 1, length);
    // Only this message is removed; any bytes of a following message stay at the front of the
    // buffer.
    buffer.remove(0, end + 1 + length);
    return Frame::Whole;
}

} // namespace

QByteArray encodeRequest(const Message& message) {
    const QByteArray body = message.body.toUtf8();
    // The length counts UTF-8 bytes, not QString characters, because that is what takeFrame
    // measures on the other side.
    return (message.command + QLatin1Char(' ') + message.control + QLatin1Char(' ') +
            QString::number(body.size()) + QLatin1Char('\n'))
               .toUtf8() +
           body;
}

QByteArray encodeReply(const QString& body) {
    const QByteArray bytes = body.toUtf8();
    return QByteArray::number(bytes.size()) + '\n' + bytes;
}

Frame takeRequest(QByteArray& buffer, qsizetype maxBody, Message& message) {
    QString header;
    QByteArray body;
    const Frame frame = takeFrame(buffer, maxBody, header, body);
    if (frame != Frame::Whole)
        return frame;
    const QStringList parts = header.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    // SkipEmptyParts tolerates repeated spaces, but a request header must still have exactly three
    // fields.
    if (parts.size() != 3)
        return Frame::Garbage;
    message = Message{parts[0], parts[1], QString::fromUtf8(body)};
    return Frame::Whole;
}

Frame takeReply(QByteArray& buffer, QString& reply) {
    QString header;
    QByteArray body;
    const Frame frame = takeFrame(buffer, kMaxReplyBody, header, body);
    if (frame == Frame::Whole)
        reply = QString::fromUtf8(body);
    return frame;
}

QString clientReply(const QString& status, const QString& text, const QString& returnCode) {
    return QStringLiteral("<?xml version=\"1.0\"?>\r\n<RStream>\r\n<CmdResponse>\r\n"
                          "<ResponseOrigin>Client</ResponseOrigin>\r\n"
                          "<DSIXReturnCode>%1</DSIXReturnCode>\r\n<CmdStatus>%2</CmdStatus>\r\n"
                          "<TextResponse>%3</TextResponse>\r\n</CmdResponse>\r\n</RStream>\r\n")
        .arg(returnCode, status, text);
}

} // namespace cards::cardserver
