/*
 * Sets up the passive floor-plan label and writes its two colours into its palette.
 */
#include "floorplan/DiningLabelControl.h"

#include "core/Colors.h"

namespace floorplan {

DiningLabelControl::DiningLabelControl(QWidget* parent) : QLabel(parent) {
    setFocusPolicy(Qt::NoFocus);
    // Mouse events go to the widget beneath, and NoFocus keeps the label out of keyboard focus.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setTextFormat(Qt::PlainText);
    // Auto fill starts on, so a new label is opaque until SetTransparent(true) turns the fill off.
    setAutoFillBackground(true);
}

void DiningLabelControl::SetFontColor(int bgr) {
    // Only the text colour role changes; every other palette role keeps its value.
    QPalette p = palette();
    p.setColor(QPalette::WindowText, core::toQColor(bgr));
    setPalette(p);
}

void DiningLabelControl::SetColor(int bgr) {
    QPalette p = palette();
    p.setColor(QPalette::Window, core::toQColor(bgr));
    setPalette(p);
}

} // namespace floorplan
