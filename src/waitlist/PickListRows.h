#pragma once

#include "db/Query.h"

#include <QStringList>
#include <vector>

namespace waitlist {

// A reservation the pick list offers.
struct TPickListRow {
    int Number = 0;
    QString CustomerName;
    int PartySize = 0;
};

// Runs the caller's search (its lines joined by line breaks, values bound from params) and takes the
// "Number", "Customer Name" and "Party Size" of each row it gives.
std::vector<TPickListRow> ReadPickList(db::Connection& connection, const QStringList& sql,
                                       const db::Params& params);

} // namespace waitlist
