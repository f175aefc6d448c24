#pragma once

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cstdlib>

// The fuzz input as a file of the given name in a folder of its own, kept in memory where the system allows,
// so that a target that reads and saves files runs thousands of times a second.
inline QString fuzzInputFile(const QString& name, const QByteArray& bytes) {
    static QTemporaryDir folder(QDir(QStringLiteral("/dev/shm")).exists()
                                    ? QStringLiteral("/dev/shm/ovt-fuzz-XXXXXX")
                                    : QDir::tempPath() + QStringLiteral("/ovt-fuzz-XXXXXX"));
    const QString path = QDir(folder.path()).filePath(name);
    QFile file(path);
    if (!folder.isValid() || !file.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
        file.write(bytes) != bytes.size())
        std::abort();
    return path;
}
