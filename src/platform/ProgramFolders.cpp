#include "platform/ProgramFolders.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace platform {

QString programFolder() {
    return QCoreApplication::applicationDirPath();
}

QString siblingProgram(const QString& windowsFileName, const QString& folder) {
    QString name = windowsFileName;
    if (name.endsWith(QLatin1String(".exe"), Qt::CaseInsensitive))
        name.chop(4);
    return QDir(folder).filePath(name);
}

QString programDataFolder() {
    const QString base = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    const QString folderName = QFileInfo(programFolder()).fileName();
    // A program in the file system's root has no folder name: its data then lives in the base folder.
    const QString path = folderName.isEmpty() ? base : QDir(base).filePath(folderName);
    QDir().mkpath(path);
    return path;
}

} // namespace platform
