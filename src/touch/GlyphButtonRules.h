#pragma once

#include "touch/GlyphButtonTypes.h"

#include <QColor>

// The state rules of a painted key, apart from any painting.
namespace touch {

struct GlyphFaceState {
    QColor Color;
    QColor ColorWhenDown; // invalid: none
    QColor HotTrackColor; // invalid: none
    bool Enabled = true;
    bool Down = false;
    bool MouseIn = false;
};

// A disabled key is drawn up, whatever its Down.
bool PaintsDown(bool enabled, bool down);

// Pixels the caption and glyph move right and down while the key is drawn down.
int PressShift(bool paintsDown);

// The colour of the key's face.
QColor FaceColor(const GlyphFaceState& state);

// Which picture of the glyph strip is shown: 0 up, 1 disabled, 2 down, 3 under the pointer.
int GlyphIndex(int numGlyphs, bool enabled, bool down, bool mouseIn);

// The raised edge of the flat-faced style shows always, or for a Flat key only while pressed or pointed at.
bool NormalFrameShown(bool enabled, bool flat, bool mouseIn, bool paintsDown);

// The rounded gradient style needs more than 256 colours; poorer screens get the flat style.
GlyphButtonStyle StoredStyle(GlyphButtonStyle style, int screenDepth);

} // namespace touch
