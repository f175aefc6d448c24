/*
 * Reads a shown day's reservations into planner items and its opening hours into a range of active
 * rows, and chooses which row the planner scrolls to the top. ChangeDays must run first, since it
 * sets the day that UpdateDay, Refresh and the hours lookups all read. The server's time colours
 * the items and gives the row of now, while the local clock decides whether the shown day counts
 * as today for scrolling.
 */
#include "reservations/PlannerDay.h"

namespace reservations {

PlannerDay::PlannerDay(data::Reservations& reservations, core::ServerClock& clock,
                       const PlannerOptions& options)
    : m_data(reservations), m_clock(clock), m_options(options) {}

int PlannerDay::RowCount() const {
    return reservations::RowCount(m_options.interval);
}

// The server's time is asked once per reading: on PostgreSQL each asking is a round trip.
int PlannerDay::ChangeDays(const QDate& day) {
    // The day is stored before ReadItems, because ReadItems fetches the reservations of m_day.
    m_day = day;
    const QDateTime serverNow = m_clock.serverNow();
    ReadItems(serverNow);
    const OpeningHours hours = ReadOpeningHours(m_data.connection(), day);
    m_open = hours.open;
    m_activeStart = RowOfTime(hours.from, m_options.interval);
    m_activeEnd = RowOfTime(hours.to, m_options.interval);
    // IsToday follows the server's date, while the scroll choice below follows the local one, so
    // the two can disagree when the clocks fall on different dates.
    m_isToday = day == serverNow.date();
    const QDateTime localNow = m_clock.localNow();
    if (localNow.date() == day && WithinHours(hours, localNow.time()))
        return TopRowAbove(RowOfTime(serverNow.time(), m_options.interval));
    return TopRowAbove(m_activeStart);
}

void PlannerDay::UpdateDay() {
    ReadItems(m_clock.serverNow());
}

void PlannerDay::ReadItems(const QDateTime& serverNow) {
    m_items = BuildItems(m_data.day(m_day), m_options.interval, serverNow, m_options.yellowMinutes,
                         m_options.redMinutes);
}

std::optional<int> PlannerDay::Refresh() {
    const QDateTime serverNow = m_clock.serverNow();
    ReadItems(serverNow);
    // The items are re-read first either way; outside today's hours no row is returned, so the
    // host's scroll stays as it is.
    if (!TimeWithinReservationHours(m_clock.localNow()))
        return std::nullopt;
    return TopRowAbove(RowOfTime(serverNow.time(), m_options.interval));
}

int PlannerDay::TopRowAfterMove(const QDateTime& t) {
    const QDateTime localNow = m_clock.localNow();
    const std::optional<OpeningHours> today = HoursShownToday(localNow);
    // When both t and now lie within today's hours, the view jumps back to now rather than to t.
    if (today && WithinHours(*today, t.time()) && WithinHours(*today, localNow.time()))
        return TopRowAbove(RowOfTime(localNow.time(), m_options.interval));
    return TopRowAbove(RowOfTime(t.time(), m_options.interval));
}

bool PlannerDay::TimeWithinReservationHours(const QDateTime& t) {
    const std::optional<OpeningHours> today = HoursShownToday(m_clock.localNow());
    return today && WithinHours(*today, t.time());
}

// Each call reads the hours again through the connection, but only when the shown day is today.
std::optional<OpeningHours> PlannerDay::HoursShownToday(const QDateTime& localNow) {
    if (localNow.date() != m_day)
        return std::nullopt;
    return ReadOpeningHours(m_data.connection(), m_day);
}

} // namespace reservations
