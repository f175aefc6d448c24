#pragma once

#include <QList>
#include <QString>
#include <optional>

namespace platform {

// An INI file read line by line: "[Section]" lines, "Key=Value" lines, and blank or comment (";", "#") lines.
// A line of any other form is read as nothing and listed by badLines(), so that one damaged line costs only
// itself. Sections and keys are found without regard to case. Saving writes every line back in its place,
// bad ones included, with the changes made.
class IniFile {
public:
    struct BadLine {
        int number; // from 1
        QString text;
    };

    // A file that is missing or cannot be read reads as empty.
    explicit IniFile(const QString& path);

    const QString& path() const { return m_path; }
    const QList<BadLine>& badLines() const { return m_badLines; }

    std::optional<QString> value(const QString& section, const QString& key) const;
    // Line breaks in the value are written as blanks.
    void setValue(const QString& section, const QString& key, const QString& value);
    void remove(const QString& section, const QString& key);
    void clear();

    // Writes the file when something changed; false when it cannot be written.
    bool save();

private:
    struct Line {
        enum Kind { Other, Section, Entry } kind = Other;
        QString text;    // as read, or as written for a changed entry
        QString section; // the section the line stands in
        QString key;
        QString value;
    };
    int find(const QString& section, const QString& key) const;

    QString m_path;
    QList<Line> m_lines;
    QList<BadLine> m_badLines;
    bool m_changed = false;
};

} // namespace platform
