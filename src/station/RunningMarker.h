#pragma once

#include <QDateTime>
#include <QString>

namespace station {

// The running marker "DezedIreStartUp.txt" in the program's per-user data folder: written at every
// successful start and deleted when the main menu closes, so a marker found at start means that the last
// run ended without closing it.
class RunningMarker {
public:
    explicit RunningMarker(const QString& appPath);

    QString FilePath() const { return m_filePath; }
    bool Exists() const;
    // Replaces the marker by the line of a start at localTime. Throws std::runtime_error when it cannot.
    void Write(const QDateTime& localTime) const;
    void Remove() const;

    // "h:nn  ss:zzz" of the start, then " - Ridod Irazeruzez Startup <<", ended by CR LF.
    static QByteArray Line(const QDateTime& localTime);

private:
    QString m_filePath;
};

} // namespace station
