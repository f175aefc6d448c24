#pragma once

#include <cstddef>
#include <vector>

// How pressing and releasing keys moves their Down state. The keys are the painted keys of one parent: keys
// with the same non-zero GroupIndex act as radio buttons, GroupIndex 0 keys as plain push buttons.
namespace touch {

struct GlyphKeyState {
    int GroupIndex = 0;
    bool AllowAllUp = false;
    bool Down = false;
};

// Sets key i; setting a grouped key down releases the other keys of its group first. Code may always release
// a grouped key: AllowAllUp only rules the pointer.
void SetKeyDown(std::vector<GlyphKeyState>& keys, std::size_t i, bool down);

// Left button pressed on key i: a plain or released key goes down; a grouped key that is down comes up only
// when AllowAllUp.
void PressKey(std::vector<GlyphKeyState>& keys, std::size_t i);

// Button released over or off key i: a plain key comes up, a grouped key stays as it is.
void ReleaseKey(std::vector<GlyphKeyState>& keys, std::size_t i);

} // namespace touch
