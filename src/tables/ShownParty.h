#pragma once

#include <vector>

namespace tables {

// A row a picture of the floor showed seated at a table, with its "Table Group" (0 for a party at one table).
struct ShownRow {
    int row = 0;
    int group = 0;
    bool operator==(const ShownRow&) const = default;
};

// Who a picture of the floor showed seated at a table: every seated row there, in row order. Mostly one
// party, but a table can hold two parties that are not one combined party (older stations lock nothing).
struct ShownParty {
    std::vector<ShownRow> rows;

    bool empty() const { return rows.empty(); }
    // The row the table's face and its actions concern: the first seated there; 0 when none is.
    int firstRow() const { return rows.empty() ? 0 : rows.front().row; }
    bool contains(int row) const {
        for (const ShownRow& shown : rows)
            if (shown.row == row)
                return true;
        return false;
    }
    bool operator==(const ShownParty&) const = default;
};

} // namespace tables
