#pragma once

#include "db/Connection.h"

#include <QStringList>
#include <vector>

namespace stress {

// The parties the stations created, to be found again at the end.
struct CreatedParties {
    std::vector<int> waitListParties; // "Number" of each WaitList row added
    std::vector<int> walkIns;         // "Number" of each walk-in's DiningTableItem row
    std::vector<int> reservations;    // "Number" of each Reservation row added
};

// The parties of the lists that a station set out to finish (freeing their table, or replacing them at a
// table with the host's Yes), or that were finished before the run.
struct FinishedParties {
    std::vector<int> waitListParties; // "Number" of each WaitList row
    std::vector<int> reservations;    // "Number" of each Reservation row

    void add(const std::vector<int>& moreWaitListParties, const std::vector<int>& moreReservations);
};

// The parties of the lists that are "Done" now.
FinishedParties ReadFinishedParties(db::Connection& connection);

// What the data must hold whatever the stations did, each broken rule told with the rows that break it:
// at most one seated party per table; a party's seated rows in one group, and a group of more than one table;
// no party at a closed table; a list row "Seated" exactly while a seated row at a table names it; an end time
// on every finished row; every party created still there, in one of its known states; every party of the
// lists that is "Done" among the finished ones, so that none has left the floor without a station's action.
QStringList CheckTheFloor(db::Connection& connection, const CreatedParties& created,
                          const FinishedParties& finished);

} // namespace stress
