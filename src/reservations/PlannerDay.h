#pragma once

#include "core/ServerClock.h"
#include "data/Reservations.h"
#include "reservations/PlannerGeometry.h"
#include "reservations/PlannerItems.h"
#include "reservations/PlannerOptions.h"

#include <QDate>
#include <optional>
#include <vector>

namespace reservations {

// The planner's shown day and what it shows of it: the reservations as items, the slots, the rows and the
// opening hours that shade them. It decides which row goes to the top; the planner keeps any other row the
// host scrolled to.
class PlannerDay {
public:
    PlannerDay(data::Reservations& reservations, core::ServerClock& clock, const PlannerOptions& options);

    // Shows the day: its reservations, its hours and whether it takes reservations. The top row it returns is
    // one row above the time now, while today is shown within today's hours, else one above the first hour.
    int ChangeDays(const QDate& day);
    // Reads the shown day's reservations again.
    void UpdateDay();
    // The minute's refresh: reads the day again, and while today is shown within today's hours returns the
    // top row that follows the clock.
    std::optional<int> Refresh();
    // The top row once a reservation has moved to t (the shown day already being t's): one above the time
    // now when both t and now lie within today's hours on today, else one above t.
    int TopRowAfterMove(const QDateTime& t);

    // Whether the shown day is today by the local clock and t lies within today's hours.
    bool TimeWithinReservationHours(const QDateTime& t);

    const QDate& Day() const { return m_day; }
    const PlannerOptions& Options() const { return m_options; }
    // Whether the shown day is the server's today.
    bool IsToday() const { return m_isToday; }
    const std::vector<PlannerItem>& Items() const { return m_items; }
    int RowCount() const;
    // The rows of the reservation hours, the last one not included.
    int ActiveStart() const { return m_activeStart; }
    int ActiveEnd() const { return m_activeEnd; }
    // Within the hours: white on a day that takes reservations, grey on one that does not.
    core::StoredColor ActiveColor() const { return m_open ? 0xFFFFFF : kInactiveColor; }
    static constexpr core::StoredColor kInactiveColor = 0xE2E2E2;

private:
    // The shown day's reservations as items, coloured by the server's time.
    void ReadItems(const QDateTime& serverNow);
    // Today's hours while the shown day is today by the local clock; none on any other day.
    std::optional<OpeningHours> HoursShownToday(const QDateTime& localNow);

    data::Reservations& m_data;
    core::ServerClock& m_clock;
    PlannerOptions m_options;
    QDate m_day;
    bool m_isToday = false;
    bool m_open = false;
    int m_activeStart = 0;
    int m_activeEnd = 0;
    std::vector<PlannerItem> m_items;
};

} // namespace reservations
