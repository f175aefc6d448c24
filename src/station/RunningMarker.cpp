/*
 * Keeps a one-line marker file in the per-user data folder; its presence at start shows the last
 * run did not remove it. Write replaces the file through QSaveFile and throws on any failure.
 * Remove deletes it whether or not it was there.
 */
#include "station/RunningMarker.h"

#include "services/LocaleFormats.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <stdexcept>

namespace station {

RunningMarker::RunningMarker(const QString& appPath)
    : m_filePath(QDir(appPath).filePath(QStringLiteral("DezedIreStartUp.txt"))) {}

bool RunningMarker::Exists() const {
    return QFile::exists(m_filePath);
}

void RunningMarker::Write(const QDateTime& localTime) const {
    // The folder is made first, because QSaveFile writes its temporary file beside the target and
    // fails in a missing folder.
    QDir().mkpath(QFileInfo(m_filePath).path());
    QSaveFile file(m_filePath);
    // Any failed step leaves the old marker as it was, because QSaveFile replaces the file only on
    // a successful commit.
    if (!file.open(QIODevice::WriteOnly) || file.write(Line(localTime)) < 0 || !file.commit())
        throw std::runtime_error(
            QStringLiteral("Cannot write %1: %2").arg(m_filePath, file.errorString()).toStdString());
}

void RunningMarker::Remove() const {
    QFile::remove(m_filePath);
}

QByteArray RunningMarker::Line(const QDateTime& localTime) {
    return (services::FormatDateTime(QStringLiteral("h:nn  ss:zzz"), localTime) +
            QStringLiteral(" - Ridod Irazeruzez Startup <<\r\n"))
        .toLatin1();
}

} // namespace station
