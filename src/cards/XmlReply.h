#pragma once

#include <QString>
#include <QStringList>

namespace cards {

// The value of a tag in a reply: the text between the first "<tag>" and the next "</tag>" after it; empty
// when either is missing. Tags match exactly, letter case included; nesting and repeats are not told apart.
QString xmlValue(const QString& tag, const QString& text);

// A reply as the service keeps it, one entry per line, and its whole text again.
QStringList replyLines(const QString& text);
QString replyText(const QStringList& lines);

} // namespace cards
