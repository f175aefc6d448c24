/*
 * Keeps an INI file as a list of its lines, each marked as a section header, an entry or other,
 * along with the section it falls in, so that saving can write every line back where it was. The
 * constructor parses the file once. value, setValue and remove all go through find, a linear scan
 * that matches section and key without regard to case. Changes only edit the list and set
 * m_changed; save writes the whole list through QSaveFile, and only when something changed.
 */
#include "platform/IniFile.h"

#include <QFile>
#include <QSaveFile>

namespace platform {
namespace {

bool sameName(const QString& a, const QString& b) {
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// Values written by other tools may stand in double quotes.
QString unquoted(const QString& text) {
    // The text needs two quote marks and at least two characters: a lone " stays as it is, and ""
    // gives an empty value.
    if (text.size() >= 2 && text.startsWith(QLatin1Char('"')) && text.endsWith(QLatin1Char('"')))
        return text.mid(1, text.size() - 2);
    return text;
}

} // namespace

IniFile::IniFile(const QString& path) : m_path(path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return;
    QString section;
    int number = 0;
    // The split is on \n only; a Windows line end leaves a \r that the next step drops, so
    // "a=1\r\n" reads like "a=1\n".
    for (QString text : QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'))) {
        ++number;
        if (text.endsWith(QLatin1Char('\r')))
            text.chop(1);
        Line line;
        line.text = text;
        const QString trimmed = text.trimmed();
        const int equals = trimmed.indexOf(QLatin1Char('='));
        // A header needs at least one character between its brackets. "[]" has size 2, holds no
        // '=', and so is listed as bad.
        if (trimmed.startsWith(QLatin1Char('[')) && trimmed.endsWith(QLatin1Char(']')) &&
            trimmed.size() > 2) {
            line.kind = Line::Section;
            section = trimmed.mid(1, trimmed.size() - 2).trimmed();
        } else if (equals > 0) {
            line.kind = Line::Entry;
            line.key = trimmed.left(equals).trimmed();
            line.value = unquoted(trimmed.mid(equals + 1).trimmed());
        } else if (!trimmed.isEmpty() && !trimmed.startsWith(QLatin1Char(';')) &&
                   !trimmed.startsWith(QLatin1Char('#'))) {
            m_badLines.append({number, text});
        }
        // Lines before the first header carry an empty section.
        line.section = section;
        m_lines.append(line);
    }
    // The text after the last line end is an empty line of its own.
    if (!m_lines.isEmpty() && m_lines.last().text.isEmpty())
        m_lines.removeLast();
}

// Gives the index of the first match, or -1. Later duplicates of a key in the same section are
// never read or changed.
int IniFile::find(const QString& section, const QString& key) const {
    for (int i = 0; i < m_lines.size(); ++i)
        if (m_lines[i].kind == Line::Entry && sameName(m_lines[i].section, section) &&
            sameName(m_lines[i].key, key))
            return i;
    return -1;
}

std::optional<QString> IniFile::value(const QString& section, const QString& key) const {
    const int i = find(section, key);
    return i < 0 ? std::nullopt : std::optional<QString>(m_lines[i].value);
}

void IniFile::setValue(const QString& section, const QString& key, const QString& text) {
    // A value is one line: a line break in it (a server name from the network may hold one) would start
    // lines of its own and could set other values.
    QString value = text;
    value.replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
    m_changed = true;
    // An existing entry keeps its place. Its text is rebuilt from the key as it was read, so the
    // key keeps its case, but spaces around '=' and quotes around the value are lost.
    if (const int i = find(section, key); i >= 0) {
        m_lines[i].value = value;
        m_lines[i].text = m_lines[i].key + QLatin1Char('=') + value;
        return;
    }
    Line entry;
    entry.kind = Line::Entry;
    entry.section = section;
    entry.key = key;
    entry.value = value;
    entry.text = key + QLatin1Char('=') + value;
    // After the last entry of the section, or a new section at the end.
    int after = -1;
    // after ends at the section's last header or entry, so blank and comment lines that follow it
    // stay below the new entry.
    for (int i = 0; i < m_lines.size(); ++i)
        if (sameName(m_lines[i].section, section) && m_lines[i].kind != Line::Other)
            after = i;
    if (after < 0) {
        if (!m_lines.isEmpty())
            m_lines.append(Line{});
        Line header;
        header.kind = Line::Section;
        header.section = section;
        header.text = QLatin1Char('[') + section + QLatin1Char(']');
        m_lines.append(header);
        after = int(m_lines.size()) - 1;
    }
    // Example: for the lines [A], x=1, blank, [B], a new key y in A gives after = 1 and goes in at
    // index 2, ahead of the blank line.
    m_lines.insert(after + 1, entry);
}

void IniFile::remove(const QString& section, const QString& key) {
    // Only the first match is removed; the section header stays even when no entries are left.
    if (const int i = find(section, key); i >= 0) {
        m_lines.removeAt(i);
        m_changed = true;
    }
}

void IniFile::clear() {
    m_lines.clear();
    m_badLines.clear();
    m_changed = true;
}

bool IniFile::save() {
    // With nothing changed there is nothing to write, and this counts as success even when no file
    // exists.
    if (!m_changed)
        return true;
    QSaveFile file(m_path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    for (const Line& line : m_lines)
        file.write(line.text.toUtf8() + '\n');
    // QSaveFile replaces the file only on commit, so a failed write leaves the old file in place
    // and m_changed still set for another try.
    if (!file.commit())
        return false;
    m_changed = false;
    return true;
}

} // namespace platform
