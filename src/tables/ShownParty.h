#pragma once

namespace tables {

// The party a picture of the floor showed seated at a table: the table's first seated row and that row's
// "Table Group" (0 for a party at one table). Row 0: nobody was shown seated there.
struct ShownParty {
    int row = 0;
    int group = 0;
    bool operator==(const ShownParty&) const = default;
};

} // namespace tables
