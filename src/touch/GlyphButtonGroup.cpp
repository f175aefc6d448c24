/*
 * Pure rules over a list of key states, with no widgets involved. PressKey and ReleaseKey both
 * work through SetKeyDown, the only place where setting a grouped key down clears the other keys
 * of its group.
 */
#include "touch/GlyphButtonGroup.h"

namespace touch {

void SetKeyDown(std::vector<GlyphKeyState>& keys, std::size_t i, bool down) {
    GlyphKeyState& key = keys.at(i);
    // Setting an unchanged state returns at once, leaving the rest of the group untouched.
    if (key.Down == down)
        return;
    if (down && key.GroupIndex != 0) {
        for (std::size_t other = 0; other < keys.size(); ++other)
            if (other != i && keys[other].GroupIndex == key.GroupIndex)
                keys[other].Down = false;
    }
    key.Down = down;
}

void PressKey(std::vector<GlyphKeyState>& keys, std::size_t i) {
    const GlyphKeyState& key = keys.at(i);
    // For example, a grouped key that is down without AllowAllUp ignores the press and stays down.
    if (key.GroupIndex == 0 || !key.Down)
        SetKeyDown(keys, i, true);
    else if (key.AllowAllUp)
        SetKeyDown(keys, i, false);
}

void ReleaseKey(std::vector<GlyphKeyState>& keys, std::size_t i) {
    if (keys.at(i).GroupIndex == 0)
        SetKeyDown(keys, i, false);
}

} // namespace touch
