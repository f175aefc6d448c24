#pragma once

#include <QByteArray>
#include <QIODevice>

namespace standin {

enum class LineTaken {
    Line,    // a whole line was taken
    None,    // no whole line has come yet
    TooLong, // more than the limit came without a line end: the client misbehaves
};

// Takes the next line from what the device has received, its LF and a CR before it dropped. A line is at
// most maxBytes long, its end included.
LineTaken TakeLine(QIODevice& device, qsizetype maxBytes, QByteArray& line);

// A line for the log: at most maxChars of it, and how long it was when it is cut.
QByteArray CutForLog(const QByteArray& line, qsizetype maxChars = 80);

} // namespace standin
