/*
 * Wraps a plain text label for the floor plan that takes no focus and no mouse input, so clicks
 * fall through to whatever lies beneath it. Its text and background colours are given as BGR
 * integers and converted with ColorFromBgr into the palette.
 */
#include "floorplan/dcDiningLabel.h"

#include "floorplan/DiningColors.h"

namespace floorplan {

TDiningLabel::TDiningLabel(QWidget* parent) : QLabel(parent) {
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setTextFormat(Qt::PlainText);
    // Without auto-fill, the Window colour set by SetColor would not be painted.
    setAutoFillBackground(true);
}

void TDiningLabel::SetFontColor(int bgr) {
    QPalette p = palette();
    p.setColor(QPalette::WindowText, ColorFromBgr(bgr));
    setPalette(p);
}

void TDiningLabel::SetColor(int bgr) {
    QPalette p = palette();
    p.setColor(QPalette::Window, ColorFromBgr(bgr));
    setPalette(p);
}

} // namespace floorplan
