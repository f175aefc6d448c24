/*
 * Picks the colours of wait-list cells and reservation rows from a party's status and the time it
 * has waited. Colours are kept as integer constants and handed to ui::CellLook.
 */
#include "floorplan/PartyColors.h"

namespace floorplan {
namespace {

constexpr int kNavy = 0x800000;
constexpr int kWhite = 0xFFFFFF;
constexpr int kBlack = 0x000000;
constexpr int kNotYetArrivedGrey = 0xE0E0E0;
constexpr int kReservationGrey = 0xE5E5E5;
constexpr int kYellow = 0x00FFFF;
constexpr int kRed = 0x0000FF;
constexpr int kGreen = 0x008000;

} // namespace

ui::CellLook WaitListCellLook(data::WaitListColumn column, const data::WaitingPartyRow& party,
                              bool highlighted, int warningThreshold) {
    ui::CellLook look;
    // The name and size cells are bold, and the time cell is not.
    look.bold = column != data::wlcTimeWaiting;
    if (highlighted && column == data::wlcCustomerName)
        look = {kNavy, kWhite, look.bold, false};
    // A not-yet-arrived party's cells turn grey, except a highlighted name, which keeps the navy
    // look.
    if (party.status == data::status::kNotYetArrived && (column != data::wlcCustomerName || !highlighted))
        look = {kNotYetArrivedGrey, kBlack, true, true};
    // The time colours come after the status looks, so they override them. For example, with an
    // estimate of 30 and a threshold of 5, the time turns yellow at 25 minutes and red at 30.
    if (column == data::wlcTimeWaiting) {
        if (party.minutesWaiting >= party.estimatedWaitTime - warningThreshold)
            look.background = kYellow;
        if (party.minutesWaiting >= party.estimatedWaitTime) {
            look.background = kRed;
            look.fontColor = kWhite;
        }
    }
    return look;
}

std::optional<ui::CellLook> ReservationRowLook(const data::ReservationToSeatRow& reservation,
                                               const QDateTime& serverNow, int yellowMinutes,
                                               int redMinutes) {
    if (reservation.status == data::status::kNotYetArrived)
        return ui::CellLook{kReservationGrey, kBlack};
    // Any other status returns nullopt, so the grid's own colours apply.
    if (reservation.status != data::status::kWaiting)
        return std::nullopt;
    // Without a check-in the party has waited since long ago.
    const ui::CellLook red{kRed, kWhite};
    if (!reservation.checkInTime.isValid())
        return red;
    const QDateTime& since = reservation.checkInTime;
    // Red is tested before yellow, so red wins when redMinutes is at or below yellowMinutes. For
    // example, with a check-in at 12:00, yellow at 10 and red at 20, the row is green at 12:05,
    // yellow at 12:10 and red at 12:20.
    if (serverNow >= since.addSecs(qint64(redMinutes) * 60))
        return red;
    if (serverNow >= since.addSecs(qint64(yellowMinutes) * 60))
        return ui::CellLook{kYellow, kBlack};
    return ui::CellLook{kGreen, kWhite};
}

} // namespace floorplan
