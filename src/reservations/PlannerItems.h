#pragma once

#include "core/Colors.h"
#include "data/Reservations.h"
#include "reservations/PlannerRows.h"

#include <QDateTime>
#include <vector>

// What the planner shows of each reservation of the day: its text, its colours and its place.
namespace reservations {

// Colours as $00BBGGRR values.
struct ItemLook {
    core::StoredColor color = 0;
    core::StoredColor fontColor = 0;
    bool operator==(const ItemLook&) const = default;
};

// "SEATED" or "DONE" on a line of its own for a party that has sat down, then the name and the party size,
// marked "©" when the reservation is confirmed.
QString ItemText(const data::PlannedReservationRow& reservation);

// An item's text as the planner draws it: the same, but with the blanks inside the party size's brackets
// unbreakable, so that a long name wraps before "( 8 )" rather than inside it.
QString DrawnItemText(const QString& itemText);

// Navy until the party arrives; once waiting green, yellow from `yellowMinutes` and red from `redMinutes`
// after its reservation, or after its arrival when it came late; grey once seated or done; blue otherwise.
ItemLook ItemLookOf(const data::PlannedReservationRow& reservation, const QDateTime& serverNow,
                    int yellowMinutes, int redMinutes);

// One reservation of the planner: in its slot over its rows.
struct PlannerItem {
    int number = 0;
    int slot = 0;
    ItemRows rows;
    QString text;
    ItemLook look;
};

std::vector<PlannerItem> BuildItems(const std::vector<data::PlannedReservationRow>& reservations,
                                    int interval, const QDateTime& serverNow, int yellowMinutes,
                                    int redMinutes);

} // namespace reservations
