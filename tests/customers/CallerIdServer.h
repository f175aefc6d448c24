#pragma once

#include "db/Connection.h"

#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace customertest {

// ovt-callerid serving the test's database on 127.0.0.1 and a free port, for as long as the object lives.
class CallerIdServer {
public:
    explicit CallerIdServer(const db::ConnectionSettings& database, const QStringList& options = {}) {
        m_process.setProcessChannelMode(QProcess::MergedChannels);
        m_process.start(QStringLiteral(OVT_CALLERID_PROGRAM),
                        QStringList{QStringLiteral("serve"), QStringLiteral("--port"), QStringLiteral("0")} +
                            Location(database) + options);
        static const QRegularExpression listening(QStringLiteral(" on 127\\.0\\.0\\.1:(\\d+) "));
        QString said;
        while (m_process.waitForReadyRead(10000)) {
            said += QString::fromLatin1(m_process.readAll());
            if (const auto m = listening.match(said); m.hasMatch()) {
                Port = static_cast<quint16>(m.captured(1).toUInt());
                return;
            }
        }
        ADD_FAILURE() << "ovt-callerid did not start: " << said.toStdString();
    }
    ~CallerIdServer() { Stop(); }

    void Stop() {
        if (m_process.state() == QProcess::NotRunning)
            return;
        m_process.kill();
        m_process.waitForFinished();
    }
    // Everything the server has printed so far.
    QString Said() {
        m_process.waitForReadyRead(50);
        m_said += QString::fromLatin1(m_process.readAll());
        return m_said;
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
    QProcess m_process;
    QString m_said;
};

} // namespace customertest
