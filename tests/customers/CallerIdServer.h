#pragma once

#include "db/Connection.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>

namespace customertest {

// ovt-callerid serving the test's database on 127.0.0.1 and a free port, for as long as the object lives.
// What it prints goes to a file, so that a server that logs much never waits for the test to read it.
class CallerIdServer {
public:
    // childSetup runs in the server's process before the program starts (to lower its limits).
    explicit CallerIdServer(const db::ConnectionSettings& database, const QStringList& options = {},
                            std::function<void()> childSetup = {}) {
        m_process.setProcessChannelMode(QProcess::MergedChannels);
        m_process.setStandardOutputFile(m_folder.filePath(QStringLiteral("said.txt")));
        if (childSetup)
            m_process.setChildProcessModifier(childSetup);
        m_process.start(QStringLiteral(OVT_CALLERID_PROGRAM),
                        QStringList{QStringLiteral("serve"), QStringLiteral("--port"), QStringLiteral("0")} +
                            Location(database) + options);
        static const QRegularExpression listening(QStringLiteral(" on 127\\.0\\.0\\.1:(\\d+) "));
        if (QTest::qWaitFor(
                [&] {
                    const auto m = listening.match(Said());
                    if (m.hasMatch())
                        Port = static_cast<quint16>(m.captured(1).toUInt());
                    return m.hasMatch() || m_process.state() == QProcess::NotRunning;
                },
                10000) &&
            Port != 0)
            return;
        ADD_FAILURE() << "ovt-callerid did not start: " << Said().toStdString();
    }
    ~CallerIdServer() { Stop(); }

    void Stop() {
        if (m_process.state() == QProcess::NotRunning)
            return;
        m_process.kill();
        m_process.waitForFinished();
    }
    // Everything the server has printed so far.
    QString Said() const {
        QFile file(m_folder.filePath(QStringLiteral("said.txt")));
        return file.open(QIODevice::ReadOnly) ? QString::fromLatin1(file.readAll()) : QString();
    }

    // A figure of the server's /proc status in kB ("VmRSS", "VmHWM" for the most it ever had resident).
    qint64 StatusKb(const char* field) const {
        QFile status(QStringLiteral("/proc/%1/status").arg(m_process.processId()));
        if (!status.open(QIODevice::ReadOnly))
            return -1;
        const QRegularExpression line(QStringLiteral("^%1:\\s+(\\d+) kB").arg(QLatin1String(field)),
                                      QRegularExpression::MultilineOption);
        return line.match(QString::fromLatin1(status.readAll())).captured(1).toLongLong();
    }
    // The processor time the server has used, in seconds.
    double CpuSeconds() const {
        QFile stat(QStringLiteral("/proc/%1/stat").arg(m_process.processId()));
        if (!stat.open(QIODevice::ReadOnly))
            return -1;
        const QByteArray text = stat.readAll();
        // The fields after the program's name, which is in parentheses: utime and stime are the 12th and
        // 13th.
        const QList<QByteArray> fields = text.mid(text.lastIndexOf(')') + 2).split(' ');
        return static_cast<double>(fields.value(11).toLongLong() + fields.value(12).toLongLong()) /
               static_cast<double>(sysconf(_SC_CLK_TCK));
    }

    // The program's options that name a database.
    static QStringList Location(const db::ConnectionSettings& s) {
        if (s.engine == db::Engine::SQLite) {
            const QFileInfo file(s.sqliteFile);
            return {QStringLiteral("--data-folder"), file.absolutePath(), QStringLiteral("--database"),
                    file.completeBaseName()};
        }
        return {QStringLiteral("--pg"),
                QStringLiteral("host=%1 port=%2 user=%3 password=%4")
                    .arg(s.host)
                    .arg(s.port)
                    .arg(s.user, s.password),
                QStringLiteral("--database"), s.database};
    }

    quint16 Port = 0;

private:
    QTemporaryDir m_folder;
    QProcess m_process;
};

} // namespace customertest
