#pragma once

#include <QByteArray>
#include <QString>

// How the station's payment controls and the stand-in card server talk over a local socket. A message is one
// header line, "<command> <control> <length>" (the reply's header is the length alone), then that many bytes
// of UTF-8 text.
namespace cards::cardserver {

inline constexpr quint16 kDefaultPort = 22031;

// Commands, and the control a command is meant for.
inline const QString kDevices = QStringLiteral("DEVICES");
inline const QString kProcess = QStringLiteral("PROCESS");
inline const QString kHostLookup = QStringLiteral("HOSTLOOKUP");
inline const QString kServerConfig = QStringLiteral("IPCONFIG");
inline const QString kPing = QStringLiteral("PING");
inline const QString kSwipe =
    QStringLiteral("SWIPE"); // a person's swipe (or typed number) for a waiting read
inline const QString kReaderControl = QStringLiteral("READER");
inline const QString kEmvControl = QStringLiteral("EMV");

struct Message {
    QString command;
    QString control;
    QString body;
};

QByteArray encodeRequest(const Message& message);
QByteArray encodeReply(const QString& body);

// Longest header line, and longest reply body a control takes (the server sets its own, smaller, limit on a
// request).
inline constexpr qsizetype kMaxHeader = 256;
inline constexpr qsizetype kMaxReplyBody = 16 * 1024 * 1024;

// What the front of a buffer holds.
enum class Frame {
    Incomplete, // not yet a whole message
    Whole,      // one message, now taken off the buffer
    Garbage,    // a header that runs on past kMaxHeader, is not understood or announces a body beyond the
                // limit: the connection is to be dropped
};

Frame takeRequest(QByteArray& buffer, qsizetype maxBody, Message& message);
Frame takeReply(QByteArray& buffer, QString& body);

// A reply of the control itself, when the server was not reached or the request was cancelled.
QString clientReply(const QString& status, const QString& text, const QString& returnCode);

} // namespace cards::cardserver
