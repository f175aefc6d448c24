#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

// The station's side of the caller-ID server's line protocol, without the socket.
namespace customers {

// What the server may send: a line, its end included, and what the station's socket keeps unread.
inline constexpr qsizetype kMaxLineBytes = 1024;
inline constexpr qint64 kReadBufferBytes = 4 * kMaxLineBytes;

// The first line of what came from the server: LF ends it, a CR before the LF is dropped.
struct LineCut {
    enum Outcome {
        Line,
        Incomplete, // no line end yet
        TooLong,    // kMaxLineBytes came without a line end: the server misbehaves
    } Result = Incomplete;
    QString Text;         // the line, without its end
    qsizetype Length = 0; // the bytes it took, its end included
};
LineCut CutLine(const QByteArray& received);

// How much of the greeting the log shows, and of each time the legend shows.
inline constexpr qsizetype kShownGreetingChars = 80;
inline constexpr qsizetype kShownTimeChars = 12;
QString ShownGreeting(const QString& line);

// What the server's first line says: a line beginning "200", or the yellow, red and automatic-clear times in
// seconds, each followed by ";".
struct CallerIdGreeting {
    bool Understood = false;
    std::optional<QString> YellowLegend; // each set only when the greeting gave its time
    std::optional<QString> RedLegend;
    std::optional<QString> ClearLegend;
};
CallerIdGreeting ParseGreeting(const QString& line);

// The legend lines before a greeting gives their times.
inline const QString kYellowLegendDesign = QStringLiteral("Yellow - Ringing longer than X seconds");
inline const QString kRedLegendDesign = QStringLiteral("Red - Ringing longer than X seconds ");
inline const QString kClearLegendDesign = QStringLiteral("Automatically clear - X seconds ");

// A request value as the server reads it: 8-bit text, form-encoded (a blank is "+", anything but letters,
// digits and @ ! $ ' ( ) * - . _ is "%" and two lower-case hexadecimal digits).
QByteArray FormEncode(const QString& value);

// The request lines, without their line end.
QByteArray ClaimRequest(int line);
QByteArray ReleaseRequest(int line);
QByteArray ClearRequest(int line);
QByteArray AnsweredRequest(int line, const QString& userCode);

// Where the server is, from the options "Caller ID Server IP" and "Caller ID Port".
struct CallerIdEndpoint {
    enum Outcome {
        Connectable,
        PortInvalid,  // the panel stays off without trying anything
        AddressBlank, // the panel stays off after saying so
    } Result = PortInvalid;
    QString Address;
    quint16 Port = 0;
    QString Message; // what the panel says when it stays off
};
CallerIdEndpoint CheckEndpoint(const QString& portText, const QString& address);

} // namespace customers
