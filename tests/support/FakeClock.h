/*
 * Gives tests a server clock that stands still: serverNow and localNow return stored times that
 * move only when a test calls set, advanceSecs, setServer or setLocal.
 */
#pragma once

#include "core/ServerClock.h"
#include "core/WallClock.h"

namespace testsupport {

// A clock that stands still until a test moves it.
class FakeClock : public core::ServerClock {
public:
    explicit FakeClock(const QDateTime& now = core::wallClock(QDate(2026, 12, 12), QTime(19, 30)))
        : m_server(now), m_local(now) {}

    QDateTime serverNow() override { return m_server; }
    QDateTime localNow() const override { return m_local; }

    void set(const QDateTime& now) { m_server = m_local = now; }
    // Both times move by the same seconds, so a gap made with setServer or setLocal is kept.
    void advanceSecs(qint64 seconds) {
        m_server = m_server.addSecs(seconds);
        m_local = m_local.addSecs(seconds);
    }
    void setServer(const QDateTime& t) { m_server = t; }
    void setLocal(const QDateTime& t) { m_local = t; }

private:
    QDateTime m_server;
    QDateTime m_local;
};

} // namespace testsupport
