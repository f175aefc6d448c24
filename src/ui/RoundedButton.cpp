/*
 * Paints the rounded touch buttons by hand from the RoundedButtonLook that SetLook stores: a
 * shaded body stroked with a bevel pen, a light glow across the top, a dotted focus ring and a
 * centred, wrapped caption. The toggle variant shares this painter. paintEvent detects it by cast,
 * gives it an outer border and its own down and disabled colours, and its paintsDown makes a
 * checked toggle paint as pressed.
 */
#include "ui/RoundedButton.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace ui {

RoundedButton::RoundedButton(const QString& caption, QWidget* parent) : QAbstractButton(parent) {
    setText(caption);
}

void RoundedButton::SetLook(const RoundedButtonLook& look) {
    m_look = look;
    update();
}

QSize RoundedButton::sizeHint() const {
    const QFontMetrics metrics(font());
    return QSize(metrics.horizontalAdvance(text()) + 32, qMax(40, metrics.height() * 2));
}

void RoundedButton::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const bool toggle = qobject_cast<const RoundedToggleButton*>(this) != nullptr;
    const bool down = paintsDown();

    QColor fill = core::toQColor(m_look.Color);
    QColor bevel = core::toQColor(m_look.BevelColor);
    // Only a toggle has colours of its own for disabled and down; a plain button that is pressed
    // just darkens its fill by factor 115.
    if (!isEnabled() && toggle) {
        fill = core::toQColor(m_look.ColorDisabled);
        bevel = core::toQColor(m_look.BevelColorDisabled);
    } else if (down && toggle) {
        fill = core::toQColor(m_look.ColorDown);
        bevel = core::toQColor(m_look.BevelColorDown);
    } else if (down) {
        fill = fill.darker(115);
    }

    // A bevel width of zero or less still draws a one-pixel edge.
    const qreal bevelWidth = qMax(1, m_look.BevelWidth);
    const QRectF outer = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    // The half-pixel inset keeps antialiased strokes on whole pixels. The radius is a quarter of
    // the height, at most 10: a 52-pixel button gives 51/4, so 10; a 30-pixel one gives 29/4 =
    // 7.25.
    const qreal radius = qMin<qreal>(10.0, outer.height() / 4.0);
    if (toggle) {
        p.setPen(QPen(core::toQColor(m_look.BorderColor), 1));
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(outer, radius, radius);
    }
    // Half the bevel pen lies outside the body's edge, so the body is inset by that half to keep
    // the stroke inside the widget. A toggle is inset one pixel more to clear its border.
    const QRectF body =
        outer.adjusted(bevelWidth / 2 + (toggle ? 1 : 0), bevelWidth / 2 + (toggle ? 1 : 0),
                       -bevelWidth / 2 - (toggle ? 1 : 0), -bevelWidth / 2 - (toggle ? 1 : 0));
    QLinearGradient shade(body.topLeft(), body.bottomLeft());
    shade.setColorAt(0, fill);
    // darker(100) leaves the colour unchanged, so a pressed button's gradient is flat; otherwise
    // the fill darkens toward the bottom.
    shade.setColorAt(1, fill.darker(down ? 100 : 112));
    p.setPen(QPen(bevel, bevelWidth));
    p.setBrush(shade);
    p.drawRoundedRect(body, radius, radius);

    if (m_look.GlowPercentage > 0 && !down) {
        // The glow covers GlowPercentage of the body height, capped at 100: 30 on a 48-pixel body
        // gives 14.4 pixels, clipped to the rounded shape.
        const qreal glowHeight = body.height() * qMin(m_look.GlowPercentage, 100) / 100.0;
        QLinearGradient glow(body.topLeft(), QPointF(body.left(), body.top() + glowHeight));
        glow.setColorAt(0, QColor(255, 255, 255, 150));
        glow.setColorAt(1, QColor(255, 255, 255, 0));
        QPainterPath shape;
        shape.addRoundedRect(body, radius, radius);
        p.save();
        p.setClipPath(shape);
        p.fillRect(QRectF(body.left(), body.top(), body.width(), glowHeight), glow);
        p.restore();
    }

    if (m_look.ShowFocus && hasFocus()) {
        p.setPen(QPen(core::toQColor(m_look.FocusColor), 1, Qt::DotLine));
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(body.adjusted(4, 4, -4, -4), radius / 2, radius / 2);
    }

    p.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::ButtonText));
    p.setFont(font());
    p.drawText(body.adjusted(6, 2, -6, -2), Qt::AlignCenter | Qt::TextWordWrap, text());
}

RoundedToggleButton::RoundedToggleButton(const QString& caption, QWidget* parent)
    : RoundedButton(caption, parent) {
    setCheckable(true);
}

// Skipping the base call leaves the checked state alone, so clicked still fires but the button
// stays down only when the program checks it.
void RoundedToggleButton::nextCheckState() {
    if (m_autoToggle)
        RoundedButton::nextCheckState();
}

} // namespace ui
