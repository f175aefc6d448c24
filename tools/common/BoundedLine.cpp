#include "common/BoundedLine.h"

namespace standin {

LineTaken TakeLine(QIODevice& device, qsizetype maxBytes, QByteArray& line) {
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
    if (line.size() <= maxChars)
        return line;
    return line.left(maxChars) + "... (" + QByteArray::number(line.size()) + " bytes)";
}

} // namespace standin
