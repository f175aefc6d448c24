/*
 * Sets up a touch button with a fixed starting size and a pixel-sized Arial font, and maps a named
 * button style onto the base button's style, light colour and shadow colour. The style and the
 * face colour are kept together: changing the face colour reapplies the whole style, and each
 * style except tbsNone ends by painting the face colour.
 */
#include "touch/dcTouchButton.h"

namespace touch {

TdcTouchButton::TdcTouchButton(QWidget* parent) : TLbSpeedButton(parent) {
    resize(175, 64);
    QFont arial(QStringLiteral("Arial"));
    // 14 points on the 96 dpi screens the station's forms were laid out for.
    arial.setPixelSize(19);
    setFont(arial);
}

void TdcTouchButton::SetCaption(const QString& value) {
    // Only the first non-empty caption is kept as the original. Later captions change what is
    // shown but not FOriginalCaption.
    if (FOriginalCaption.isEmpty())
        FOriginalCaption = value;
    TLbSpeedButton::SetCaption(value);
}

void TdcTouchButton::SetButtonStyle(TtbsButtonStyle value) {
    FButtonStyle = value;
    switch (value) {
    case tbsNone:
        // This returns before SetColor, so tbsNone leaves the base button's style and colours as
        // they were, although FButtonStyle is still stored.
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
        // The shadow follows the face colour, which is why SetFaceColor must reapply the style.
        SetShadowColor(FFaceColor);
        break;
    case tbsCurveIn:
        SetStyle(bsModern);
        SetLightColor(Qt::white);
        SetShadowColor(Qt::black);
        break;
    }
    SetColor(FFaceColor);
}

void TdcTouchButton::SetFaceColor(const QColor& value) {
    FFaceColor = value;
    SetButtonStyle(FButtonStyle);
}

void TdcTouchButton::enterEvent(QEnterEvent* event) {
    // With hover off, the base button never hears of the pointer entering or leaving.
    if (FHoverEnabled)
        TLbSpeedButton::enterEvent(event);
}

void TdcTouchButton::leaveEvent(QEvent* event) {
    if (FHoverEnabled)
        TLbSpeedButton::leaveEvent(event);
}

} // namespace touch
