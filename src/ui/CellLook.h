#pragma once

namespace ui {

// How one cell of a list is painted; colours are stored $00BBGGRR values.
struct CellLook {
    int background = 0xFFFFFF;
    int fontColor = 0x000000;
    bool bold = false;
    bool italic = false;
    bool operator==(const CellLook&) const = default;
};

} // namespace ui
