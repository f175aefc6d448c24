#pragma once

#include <QDateTime>

// Every date-time of the station is a wall-clock reading without a zone, as the data server stores it. It is
// carried as a UTC-tagged QDateTime so that no daylight-saving rule of this machine can shift or void it (a
// local 02:30 on a spring-forward night does not exist), and minutes between two readings are plain
// wall-clock minutes. Never mix these with local-time QDateTimes.
namespace core {

inline QDateTime wallClock(const QDate& date, const QTime& time) {
    return QDateTime(date, time, Qt::UTC);
}

// This machine's clock as a wall-clock reading.
inline QDateTime wallClockNow() {
    const QDateTime local = QDateTime::currentDateTime();
    return wallClock(local.date(), local.time());
}

} // namespace core
