/*
 * Small pure decisions that the painter combines for a key's look. In FaceColor a valid
 * ColorWhenDown wins over a valid HotTrackColor, which wins over Color.
 */
#include "touch/GlyphButtonRules.h"

namespace touch {

bool PaintsDown(bool enabled, bool down) {
    return enabled && down;
}

int PressShift(bool paintsDown) {
    return paintsDown ? 1 : 0;
}

QColor FaceColor(const GlyphFaceState& state) {
    QColor face = state.Color;
    // Hot tracking applies only to an enabled key under the pointer with a valid colour.
    if (state.Enabled && state.HotTrackColor.isValid() && state.MouseIn)
        face = state.HotTrackColor;
    if (PaintsDown(state.Enabled, state.Down) && state.ColorWhenDown.isValid())
        face = state.ColorWhenDown;
    return face;
}

int GlyphIndex(int numGlyphs, bool enabled, bool down, bool mouseIn) {
    if (!enabled)
        // A strip without a disabled picture keeps showing its only picture rather than an empty cell.
        return numGlyphs > 1 ? 1 : 0;
    // A two-picture strip shows picture 0 while down, since it has no down picture.
    if (down && numGlyphs > 2)
        return 2;
    if (mouseIn && numGlyphs > 3)
        return 3;
    return 0;
}

bool NormalFrameShown(bool enabled, bool flat, bool mouseIn, bool paintsDown) {
    if (!enabled)
        return !flat;
    return !flat || mouseIn || paintsDown;
}

GlyphButtonStyle StoredStyle(GlyphButtonStyle style, int screenDepth) {
    // For example, a depth of 8 turns bsModern into bsNormal, while any other style is kept as it
    // is.
    return style == bsModern && screenDepth <= 8 ? bsNormal : style;
}

} // namespace touch
