/*
 * Sets a touch key's default size and font and remembers its first non-empty caption. It turns
 * each TouchKeyStyle into a GlyphButton style with light and shadow colours, and it lets enter and
 * leave reach GlyphButton only when hover is enabled.
 */
#include "touch/TouchKey.h"

namespace touch {

TouchKey::TouchKey(QWidget* parent) : GlyphButton(parent) {
    resize(175, 64);
    QFont arial(QStringLiteral("Arial"));
    // 14 points on the 96 dpi screens the station's forms were laid out for.
    arial.setPixelSize(19);
    setFont(arial);
}

void TouchKey::SetCaption(const QString& value) {
    // An empty caption leaves the slot open, so a later non-empty caption can still become the
    // original.
    if (FOriginalCaption.isEmpty())
        FOriginalCaption = value;
    GlyphButton::SetCaption(value);
}

void TouchKey::SetButtonStyle(TouchKeyStyle value) {
    FButtonStyle = value;
    switch (value) {
    // tbsNone returns before SetColor, so the key keeps whatever style and colours it already had.
    case tbsNone:
        return;
    case tbsStandard:
        SetStyle(bsNormal);
        SetLightColor(Qt::white);
        SetShadowColor(Qt::black);
        break;
    case tbsFlat:
        SetStyle(bsNormal);
        SetLightColor(Qt::black);
        SetShadowColor(Qt::black);
        break;
    case tbsCurveOut:
        SetStyle(bsKDE);
        SetLightColor(Qt::white);
        SetShadowColor(FFaceColor);
        break;
    case tbsCurveIn:
        SetStyle(bsModern);
        SetLightColor(Qt::white);
        SetShadowColor(Qt::black);
        break;
    }
    // Every other style ends by painting the face colour. SetFaceColor comes back through here, so
    // a colour change re-applies the whole look.
    SetColor(FFaceColor);
}

void TouchKey::SetFaceColor(const QColor& value) {
    FFaceColor = value;
    SetButtonStyle(FButtonStyle);
}

void TouchKey::enterEvent(QEnterEvent* event) {
    if (FHoverEnabled)
        GlyphButton::enterEvent(event);
}

void TouchKey::leaveEvent(QEvent* event) {
    if (FHoverEnabled)
        GlyphButton::leaveEvent(event);
}

} // namespace touch
