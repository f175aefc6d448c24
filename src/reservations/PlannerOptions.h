#pragma once

#include <QDateTime>

namespace db {
class Connection;
}

// The program options the reservation planner works by.
namespace reservations {

// Read as the wait-list screen opens; an option that is unset (or, for the two sizes, not above 0) takes its
// default.
struct PlannerOptions {
    int reservationsPerInterval = 4; // slots: the planner's columns
    int interval = 60;               // minutes of one row
    int yellowMinutes = 5;           // a waiting party turns yellow, then red
    int redMinutes = 10;
};
PlannerOptions ReadPlannerOptions(db::Connection& connection);

// "Sun" ... "Sat", as the options of the opening hours name the weekdays.
QString ShortDayName(const QDate& day);
// "Sunday" ... "Saturday".
QString DayName(const QDate& day);

// The reservation hours of a weekday: whether it takes reservations, and its first and last hour. Unset
// options read as closed, from 00:00 to 00:00.
struct OpeningHours {
    bool open = false;
    QTime from = QTime(0, 0);
    QTime to = QTime(0, 0);
};
OpeningHours ReadOpeningHours(db::Connection& connection, const QDate& day);

// On the first start: every weekday open, when Sunday's flag is not stored, and every weekday from 16:00 to
// 22:00, when Sunday's first hour is not stored. Each set is written for all days or none, in one
// transaction.
void WriteFirstRunOpeningHours(db::Connection& connection);

// Whether a time of day lies within the hours, their first and last hour included.
bool WithinHours(const OpeningHours& hours, const QTime& t);

} // namespace reservations
