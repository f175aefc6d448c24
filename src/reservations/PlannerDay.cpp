#include "reservations/PlannerDay.h"

namespace reservations {

PlannerDay::PlannerDay(data::Reservations& reservations, core::ServerClock& clock,
                       const PlannerOptions& options)
    : m_data(reservations), m_clock(clock), m_options(options) {}

int PlannerDay::RowCount() const {
    return reservations::RowCount(m_options.interval);
}

int PlannerDay::ChangeDays(const QDate& day) {
    m_day = day;
    UpdateDay();
    const OpeningHours hours = ReadOpeningHours(m_data.connection(), day);
    m_open = hours.open;
    m_activeStart = RowOfTime(hours.from, m_options.interval);
    m_activeEnd = RowOfTime(hours.to, m_options.interval);
    const QDateTime serverNow = m_clock.serverNow();
    m_isToday = day == serverNow.date();
    if (TimeWithinReservationHours(m_clock.localNow()))
        return TopRowAbove(RowOfTime(serverNow.time(), m_options.interval));
    return TopRowAbove(m_activeStart);
}

void PlannerDay::UpdateDay() {
    m_items = BuildItems(m_data.day(m_day), m_options.interval, m_clock.serverNow(), m_options.yellowMinutes,
                         m_options.redMinutes);
}

std::optional<int> PlannerDay::Refresh() {
    UpdateDay();
    if (!TimeWithinReservationHours(m_clock.localNow()))
        return std::nullopt;
    return TopRowAbove(RowOfTime(m_clock.serverNow().time(), m_options.interval));
}

int PlannerDay::TopRowAfterMove(const QDateTime& t) {
    const QDateTime localNow = m_clock.localNow();
    if (TimeWithinReservationHours(t) && TimeWithinReservationHours(localNow))
        return TopRowAbove(RowOfTime(localNow.time(), m_options.interval));
    return TopRowAbove(RowOfTime(t.time(), m_options.interval));
}

bool PlannerDay::TimeWithinReservationHours(const QDateTime& t) {
    return reservations::TimeWithinReservationHours(m_data.connection(), m_clock.localNow(), m_day, t);
}

} // namespace reservations
