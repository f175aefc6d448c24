/*
 * Paints the glossy touch button entirely in paintEvent from four colour and glow properties. Each
 * setter stores its value and calls update(), so the next paint uses it. The paint stacks layers
 * in a fixed order, each over the last: a shadow (only while up), a vertical gradient face, an
 * optional white sheen over the upper half, a bevel outline, and finally the caption.
 */
#include "touch/GlossyButton.h"

#include "ui/Fonts.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>

namespace touch {

GlossyButton::GlossyButton(const QString& caption, QWidget* parent) : QAbstractButton(parent) {
    setFocusPolicy(Qt::NoFocus);
    setText(caption);
    setFont(ui::ArialFont(24, true));
}

void GlossyButton::SetColor(const QColor& value) {
    FColor = value;
    update();
}

void GlossyButton::SetBevelColor(const QColor& value) {
    FBevelColor = value;
    update();
}

void GlossyButton::SetCaptionColor(const QColor& value) {
    FCaptionColor = value;
    update();
}

void GlossyButton::SetGlowPercentage(int value) {
    // Clamping keeps the sheen alpha computed in paintEvent within 0 to 190; for example, 150 is
    // stored as 100.
    FGlowPercentage = std::clamp(value, 0, 100);
    update();
}

QSize GlossyButton::sizeHint() const {
    const QFontMetrics metrics(font());
    // Adds 40 pixels of horizontal and 28 of vertical padding, so a caption 100 pixels wide in a
    // 20-pixel-high font hints 140 by 48.
    return {metrics.horizontalAdvance(text()) + 40, metrics.height() + 28};
}

void GlossyButton::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // A checked button draws as pressed as well, so a checkable button stays sunk until unchecked.
    const bool pressed = isDown() || isChecked();
    const bool enabled = isEnabled();
    // The 1-pixel inset keeps the 1.5-pixel rim inside the widget; the extra bottom pixel leaves
    // room for the shadow drawn 1.5 pixels lower.
    const QRectF body = QRectF(rect()).adjusted(1, 1, -1, -2);
    // Corners are at most 12 pixels, or a quarter of the height on short buttons; a 40-pixel-high
    // body gets 10.
    const qreal radius = std::min<qreal>(12, body.height() / 4);

    // A soft shadow under the button lifts it off the panel; pressed, the button sinks onto it.
    if (!pressed) {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0, 0, 0, 50));
        p.drawRoundedRect(body.translated(0, 1.5), radius, radius);
    }

    QPainterPath shape;
    shape.addRoundedRect(body, radius, radius);
    // A disabled button ignores Color and shows a fixed grey face, and the sheen below is skipped
    // for it.
    const QColor base = enabled ? FColor : QColor(0xD6, 0xD6, 0xD6);
    QLinearGradient fill(body.topLeft(), body.bottomLeft());
    fill.setColorAt(0, pressed ? base.darker(130) : base.lighter(104));
    fill.setColorAt(1, pressed ? base.darker(110) : base.darker(112));
    p.fillPath(shape, fill);

    if (FGlowPercentage > 0 && enabled) {
        const QRectF upper(body.left() + 2, body.top() + 2, body.width() - 4, body.height() * 0.5);
        QPainterPath sheen;
        sheen.addRoundedRect(upper, radius - 2, radius - 2);
        QLinearGradient glow(upper.topLeft(), upper.bottomLeft());
        // Integer arithmetic: at the default 60 percent an up button gets alpha 190*60/100 = 114
        // at the top, fading to 19 at the sheen's bottom.
        const int alpha = (pressed ? 90 : 190) * FGlowPercentage / 100;
        glow.setColorAt(0, QColor(255, 255, 255, alpha));
        glow.setColorAt(1, QColor(255, 255, 255, alpha / 6));
        p.fillPath(sheen, glow);
    }

    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(pressed ? FBevelColor.darker(130) : FBevelColor, 1.5));
    p.drawPath(shape);

    // While pressed, the caption drops 1 pixel along with the sunk face.
    const int shift = pressed ? 1 : 0;
    p.setFont(font());
    p.setPen(enabled ? FCaptionColor : QColor(0x91, 0x91, 0x91));
    p.drawText(body.adjusted(6, 2 + shift, -6, shift), Qt::AlignCenter | Qt::TextWordWrap, text());
}

} // namespace touch
