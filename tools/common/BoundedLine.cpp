/*
 * Reads lines from a device without taking more than a set number of bytes, and turns received
 * bytes into text for a log line with control and formatting characters escaped. TakeLine only
 * peeks until a whole line is there, so a partial line stays in the device for the next call.
 * CutForLog decodes the bytes as UTF-8 and writes each code point that shownEscaped picks in
 * escaped's notation.
 */
#include "common/BoundedLine.h"

#include <QString>

namespace standin {
namespace {

// The backslash is escaped too, so that an escape written into the log cannot be mistaken for one
// the peer sent as plain text.
bool shownEscaped(char32_t c) {
    switch (QChar::category(c)) {
    case QChar::Other_Control:
    case QChar::Other_Format:
    case QChar::Separator_Line:
    case QChar::Separator_Paragraph:
        return true;
    default:
        return c == U'\\';
    }
}

QString escaped(char32_t c) {
    switch (c) {
    case U'\r':
        return QStringLiteral("\\r");
    case U'\n':
        return QStringLiteral("\\n");
    case U'\t':
        return QStringLiteral("\\t");
    case U'\\':
        return QStringLiteral("\\\\");
    default:
        return c < 0x100     ? QStringLiteral("\\x%1").arg(uint(c), 2, 16, QLatin1Char('0'))
               : c < 0x10000 ? QStringLiteral("\\u%1").arg(uint(c), 4, 16, QLatin1Char('0'))
                             : QStringLiteral("\\U%1").arg(uint(c), 8, 16, QLatin1Char('0'));
    }
}

} // namespace

LineTaken TakeLine(QIODevice& device, qsizetype maxBytes, QByteArray& line) {
    // Peeking leaves the bytes in the device, so nothing is used up until an LF is found within
    // the first maxBytes.
    const QByteArray head = device.peek(maxBytes);
    const qsizetype end = head.indexOf('\n');
    if (end < 0)
        return head.size() >= maxBytes ? LineTaken::TooLong : LineTaken::None;
    line = device.read(end + 1);
    line.chop(1);
    if (line.endsWith('\r'))
        line.chop(1);
    return LineTaken::Line;
}

QByteArray CutForLog(const QByteArray& line, qsizetype maxChars) {
    QString shown;
    // left(maxChars) counts bytes, so a multi-byte character cut at the limit decodes as a
    // replacement character.
    for (const char32_t c : QString::fromUtf8(line.left(maxChars)).toUcs4()) {
        if (shownEscaped(c))
            shown += escaped(c);
        else
            shown += QString::fromUcs4(&c, 1);
    }
    QByteArray result = shown.toUtf8();
    if (line.size() > maxChars)
        result += "... (" + QByteArray::number(line.size()) + " bytes)";
    return result;
}

} // namespace standin
