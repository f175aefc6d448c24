#pragma once

#include "core/ServerClock.h"
#include "data/Reservations.h"
#include "data/WaitList.h"
#include "db/Connection.h"
#include "floorplan/DiningTableLayout.h"
#include "tables/ShownParty.h"

#include <QDate>
#include <QDateTime>
#include <vector>

namespace stress {

// A dining table as a station's floor plan draws it.
struct PictureTable {
    QString code;
    floorplan::DiningTableStatus status = floorplan::dtsClosed;
    bool openOrder = false; // an open order is at one of its party's tables: the party is still eating
    tables::ShownParty party;
    int room = 0;
    QDateTime drawnAt; // the local clock its state was read by
};

// What a station sees when it decides on its next action: the tables of the floor plan's page shown, the wait
// list and the reservations to seat, read as the screens read them. Other stations change them afterwards.
struct FloorPicture {
    std::vector<PictureTable> tables;
    std::vector<data::WaitingPartyRow> waiting;
    std::vector<data::ReservationToSeatRow> reservations;

    // The tables drawn in the status.
    std::vector<PictureTable> tablesIn(floorplan::DiningTableStatus status) const;
    // The seated tables whose party has no open order.
    std::vector<PictureTable> seatedWithoutOrder() const;
};

// Reads the picture with the page of the room as the floor plan's refresh does, closing the open tables whose
// hold has begun.
FloorPicture ReadFloorPicture(db::Connection& connection, core::ServerClock& clock, const QDate& businessDay,
                              int roomNumber);

} // namespace stress
