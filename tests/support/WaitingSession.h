#pragma once

#include "db/Connection.h"
#include "db/DbError.h"
#include "db/Query.h"

#include <QElapsedTimer>
#include <atomic>
#include <functional>
#include <thread>

namespace testsupport {

// A second station's action, run on a session of its own in a thread, meant to meet a lock that the test's
// own session holds: the test sees it wait, lets go of its lock and then looks at what the action did.
// PostgreSQL only: SQLite runs writers one after the other. A lock time-out keeps a wait that never ends
// from hanging the test.
class WaitingSession {
public:
    using Action = std::function<QString(db::Connection&)>;

    WaitingSession(const db::ConnectionSettings& settings, Action action)
        : m_thread([this, settings, action = std::move(action)] { run(settings, action); }) {}
    ~WaitingSession() {
        if (m_thread.joinable())
            m_thread.join();
    }
    WaitingSession(const WaitingSession&) = delete;
    WaitingSession& operator=(const WaitingSession&) = delete;

    // True once the action waits for a lock; false when it ended first or had not waited after ten seconds.
    bool waitsForALock(db::Connection& observer) {
        QElapsedTimer waited;
        waited.start();
        while (!m_ended && waited.elapsed() < 10000) {
            if (const int pid = m_pid; pid != 0) {
                // Inside a transaction the observer would see every session as it was at its first look.
                db::execute(observer, QStringLiteral("SELECT pg_stat_clear_snapshot()"));
                if (db::scalar(
                        observer,
                        QStringLiteral("SELECT wait_event_type FROM pg_stat_activity WHERE pid = :pid"),
                        {{QStringLiteral(":pid"), pid}})
                        .toString() == QLatin1String("Lock"))
                    return true;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return false;
    }

    // Once the action has ended: what it returned, else "conflict", "locked" or "error: " and the text of the
    // database error it met.
    QString outcome() {
        if (m_thread.joinable())
            m_thread.join();
        return m_outcome;
    }

private:
    void run(const db::ConnectionSettings& settings, const Action& action) {
        try {
            db::Connection session(settings);
            db::execute(session, QStringLiteral("SET lock_timeout = '20s'"));
            m_pid = db::scalar(session, QStringLiteral("SELECT pg_backend_pid()")).toInt();
            m_outcome = action(session);
        } catch (const db::DbError& e) {
            m_outcome = e.kind() == db::DbErrorKind::Conflict ? QStringLiteral("conflict")
                        : e.kind() == db::DbErrorKind::Locked ? QStringLiteral("locked")
                                                              : QStringLiteral("error: ") + e.text();
        }
        m_ended = true;
    }

    std::atomic<int> m_pid{0};
    std::atomic<bool> m_ended{false};
    QString m_outcome;
    std::thread m_thread; // last: it starts once the rest is made
};

} // namespace testsupport
