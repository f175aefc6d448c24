/*
 * Pure functions for the caller-ID line protocol. They cut the first line out of received bytes,
 * read the legend times from the greeting, form-encode request values and build the lock, unlock,
 * clear and answer lines. They also check the configured address and port. None of them touches a
 * socket; the client and panel call them on data they already hold.
 */
#include "customers/CallerIdProtocol.h"

namespace customers {
namespace {

// The 1-based place of the first ";" (0 when none), as the greeting's fields are read.
int FieldEnd(const QString& text) {
    // For "15;30;", indexOf gives 2, so this returns 3; a text without ";" gives 0.
    return text.indexOf(QLatin1Char(';')) + 1;
}

QString Shown(const QString& text, qsizetype maxChars) {
    return text.size() <= maxChars ? text : text.left(maxChars) + QStringLiteral("...");
}

// A time of the greeting, as the legend shows it.
QString Time(const QString& rest, int end) {
    // Takes the end-1 characters before the ";", and cuts a time longer than 12 characters to 12
    // followed by "...".
    return Shown(rest.left(end - 1), kShownTimeChars);
}

QByteArray Request(const char* verb, int line) {
    return QByteArray(verb) + FormEncode(QString::number(line));
}

} // namespace

LineCut CutLine(const QByteArray& received) {
    LineCut cut;
    const qsizetype end = received.indexOf('\n');
    if (end < 0 || end >= kMaxLineBytes) {
        cut.Result = received.size() >= kMaxLineBytes ? LineCut::TooLong : LineCut::Incomplete;
        return cut;
    }
    cut.Result = LineCut::Line;
    cut.Length = end + 1;
    // A CR right before the LF is left out of Text but still counted in Length.
    const qsizetype textLength = end > 0 && received[end - 1] == '\r' ? end - 1 : end;
    cut.Text = QString::fromLatin1(received.constData(), textLength);
    return cut;
}

QString ShownGreeting(const QString& line) {
    return Shown(line, kShownGreetingChars);
}

CallerIdGreeting ParseGreeting(const QString& line) {
    CallerIdGreeting greeting;
    QString rest = line;
    int end = FieldEnd(rest);
    // Below 2 means there is no ";" or the first field is empty. Then only a line starting "200"
    // is understood, and it has no legends: "200 OK" is understood, ";5;" is not.
    if (end < 2) {
        greeting.Understood = line.startsWith(QLatin1String("200"));
        return greeting;
    }
    greeting.Understood = true;
    // "15;30;60;" gives yellow 15, red 30 and clear 60. The first missing or empty field ends the
    // parse, so "15;;60;" sets only the yellow legend.
    greeting.YellowLegend = QStringLiteral("Yellow - Ringing longer than %1 seconds").arg(Time(rest, end));
    rest.remove(0, end);
    end = FieldEnd(rest);
    if (end < 2)
        return greeting;
    greeting.RedLegend = QStringLiteral("Red - Ringing longer than %1 seconds").arg(Time(rest, end));
    rest.remove(0, end);
    end = FieldEnd(rest);
    if (end >= 2)
        greeting.ClearLegend = QStringLiteral("Automatically Clear - %1 seconds").arg(Time(rest, end));
    return greeting;
}

QByteArray FormEncode(const QString& value) {
    static const QByteArray kKept = QByteArrayLiteral("@!$'()*-._");
    QByteArray encoded;
    for (const char c : value.toLatin1()) {
        const auto byte = static_cast<unsigned char>(c);
        if ((byte >= 'a' && byte <= 'z') || (byte >= 'A' && byte <= 'Z') || (byte >= '0' && byte <= '9') ||
            kKept.contains(c))
            encoded += c;
        else if (c == ' ')
            encoded += '+';
        else
            encoded += '%' + QByteArray::number(byte, 16).rightJustified(2, '0');
    }
    return encoded;
}

QByteArray ClaimRequest(int line) {
    return Request("lock ", line);
}

QByteArray ReleaseRequest(int line) {
    return Request("unlock ", line);
}

QByteArray ClearRequest(int line) {
    return Request("clear ", line);
}

QByteArray AnsweredRequest(int line, const QString& userCode) {
    return Request("answer ", line) + ' ' + FormEncode(userCode);
}

CallerIdEndpoint CheckEndpoint(const QString& portText, const QString& address) {
    CallerIdEndpoint endpoint;
    const QString portMessage = QStringLiteral("Caller ID Server port (%1) is not valid").arg(portText);
    // The port is checked before the address, so when both are blank the port is the one reported.
    if (portText.isEmpty()) {
        endpoint.Message = portMessage;
        return endpoint;
    }
    if (address.isEmpty() || address == QLatin1String("0.0.0.0")) {
        endpoint.Result = CallerIdEndpoint::AddressBlank;
        endpoint.Message = QStringLiteral("Caller ID Server IP is blank");
        return endpoint;
    }
    bool ok = false;
    const int port = portText.toInt(&ok);
    // Any integer from 0 to 65535 passes, port 0 included.
    if (!ok || port < 0 || port > 65535) {
        endpoint.Message = portMessage;
        return endpoint;
    }
    endpoint.Result = CallerIdEndpoint::Connectable;
    endpoint.Address = address;
    endpoint.Port = static_cast<quint16>(port);
    return endpoint;
}

} // namespace customers
