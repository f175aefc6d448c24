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

// What a peer sent, as the log shows it: at most maxChars bytes of it, with how long it was when it is cut.
// Read as UTF-8, every control, line-breaking or invisible formatting character in it is shown escaped
// ("\r", "\n", "\t", "\x1b", "\u2028"; a backslash as "\\"), so that it can neither start a log line of its
// own nor drive the terminal.
QByteArray CutForLog(const QByteArray& line, qsizetype maxChars = 80);

} // namespace standin
