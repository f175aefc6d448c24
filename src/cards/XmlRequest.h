#pragma once

#include <QString>
#include <QStringList>

namespace cards {

// The lines of a card request being built: an opening line, one element or bare tag per line, a closing line.
class XmlRequest {
public:
    static QString transactionOpening();
    static QString transactionClosing();
    static QString adminOpening();
    static QString adminClosing();

    void clear() { m_lines.clear(); }
    // A line as it is: an envelope line or a bare tag such as "<Account>".
    void addLine(const QString& line) { m_lines << line; }
    // "<tag>value</tag>" with the value made XML-safe here, the one place values are escaped. An empty
    // value gives "<tag></tag>", or no line at all when omitIfEmpty is set.
    void addTagPair(const QString& tag, const QString& value, bool omitIfEmpty = false);

    const QStringList& lines() const { return m_lines; }
    bool isEmpty() const { return m_lines.isEmpty(); }
    // The lines joined by CR LF, with a line break after the last one: the text sent to the control.
    QString text() const;

private:
    QStringList m_lines;
};

} // namespace cards
