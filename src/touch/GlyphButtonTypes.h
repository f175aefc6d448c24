#pragma once

#include <QColor>

// Kinds and colours shared by the painted touch keys.
namespace touch {

// The faces the station's keys are drawn with.
enum GlyphButtonStyle { bsNormal, bsKDE, bsModern };

// Where the glyph sits beside the caption.
enum GlyphLayout { blGlyphLeft, blGlyphRight, blGlyphTop, blGlyphBottom };

// Horizontal placement of caption and glyph.
enum CaptionAlignment { taLeftJustify, taRightJustify, taCenter };

// The system colours the keys' defaults and the screens' forms name (the values of the standard desktop
// theme).
inline constexpr QColor clBtnFace{240, 240, 240};
inline constexpr QColor clBtnShadow{160, 160, 160};
inline constexpr QColor clSilver{192, 192, 192};

} // namespace touch
