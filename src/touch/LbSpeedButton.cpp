/*
 * A painted button widget that never takes focus. Each setter stores a property and repaints, and
 * painting gathers every property into one TLbPaintParams for LbPaintButton. Down states are
 * shared with sibling buttons: press, release and SetDown copy the group, all-up and down state of
 * each direct-child TLbSpeedButton of the parent into a vector. A rule from LbButtonRules then
 * changes that vector, and the result is written back to the buttons whose state changed. A click
 * is emitted on a release inside the button that follows a left press on it.
 */
#include "touch/LbSpeedButton.h"

#include "touch/LbButtonRules.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QScreen>
#include <algorithm>

namespace touch {

TLbSpeedButton::TLbSpeedButton(QWidget* parent) : QWidget(parent) {
    setFocusPolicy(Qt::NoFocus);
    resize(100, 23);
}

void TLbSpeedButton::SetCaption(const QString& value) {
    FCaption = value;
    update();
}

void TLbSpeedButton::SetDown(bool value) {
    // SetDown goes through the same sibling rule as a press, so SetKeyDown's group rules may
    // change other buttons as well.
    ApplyToKeys([value](std::vector<TLbDownState>& keys, std::size_t i) { SetKeyDown(keys, i, value); });
}

void TLbSpeedButton::SetGroupIndex(int value) {
    FGroupIndex = value;
    update();
}

void TLbSpeedButton::SetStyle(TLbButtonStyle value) {
    const QScreen* where = screen();
    // Until the widget has a screen, the style is stored as given; once it has one, StoredStyle
    // may adapt it to the screen's colour depth.
    FStyle = where ? StoredStyle(value, where->depth()) : value;
    update();
}

void TLbSpeedButton::SetLayout(TLbButtonLayout value) {
    FLayout = value;
    update();
}

void TLbSpeedButton::SetAlignment(TAlignment value) {
    FAlignment = value;
    update();
}

void TLbSpeedButton::SetColor(const QColor& value) {
    FColor = value;
    update();
}

void TLbSpeedButton::SetColorWhenDown(const QColor& value) {
    FColorWhenDown = value;
    update();
}

void TLbSpeedButton::SetHotTrackColor(const QColor& value) {
    FHotTrackColor = value;
    update();
}

void TLbSpeedButton::SetLightColor(const QColor& value) {
    FLightColor = value;
    update();
}

void TLbSpeedButton::SetShadowColor(const QColor& value) {
    FShadowColor = value;
    update();
}

void TLbSpeedButton::SetFontColor(const QColor& value) {
    FFontColor = value;
    update();
}

void TLbSpeedButton::SetFlat(bool value) {
    FFlat = value;
    update();
}

void TLbSpeedButton::SetWordWrap(bool value) {
    FWordWrap = value;
    update();
}

void TLbSpeedButton::SetGlyph(const QImage& value) {
    // The glyph is kept as ARGB32, and the frame count is width over height. For example, a 64×16
    // strip gives 4 frames, and a zero-height image gives 0. A later SetNumGlyphs overrides this
    // count.
    FGlyph = value.isNull() ? QImage() : value.convertToFormat(QImage::Format_ARGB32);
    FNumGlyphs = FGlyph.height() > 0 ? FGlyph.width() / FGlyph.height() : 0;
    update();
}

void TLbSpeedButton::SetNumGlyphs(int value) {
    // Negative counts clamp to 0.
    FNumGlyphs = std::max(value, 0);
    update();
}

TLbPaintParams TLbSpeedButton::PaintParams() const {
    TLbPaintParams params;
    params.Width = width();
    params.Height = height();
    params.NumGlyphs = FNumGlyphs;
    params.Glyph = FGlyph;
    params.Down = FDown;
    params.MouseIn = FMouseIn;
    params.Enabled = isEnabled();
    params.Flat = FFlat;
    params.WordWrap = FWordWrap;
    params.Style = FStyle;
    params.Color = FColor;
    params.ColorWhenDown = FColorWhenDown;
    params.HotTrackColor = FHotTrackColor;
    params.LightColor = FLightColor;
    params.ShadowColor = FShadowColor;
    params.Font = font();
    params.FontColor = FFontColor;
    params.Layout = FLayout;
    params.Caption = FCaption;
    params.Alignment = FAlignment;
    return params;
}

void TLbSpeedButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    LbPaintButton(painter, PaintParams());
}

void TLbSpeedButton::mousePressEvent(QMouseEvent* event) {
    // A double tap arrives as a second press (QWidget's double-click handler calls this), so it clicks twice.
    event->accept();
    if (event->button() != Qt::LeftButton)
        return;
    // FClickArmed ties a release to a left press on this button; a release with no such press
    // emits no click.
    FClickArmed = true;
    ApplyToKeys(PressKey);
}

void TLbSpeedButton::mouseReleaseEvent(QMouseEvent* event) {
    event->accept();
    if (event->button() == Qt::LeftButton && FClickArmed) {
        FClickArmed = false;
        // A release outside the button cancels the click but still releases the keys below.
        if (rect().contains(event->position().toPoint())) {
            // The click comes first: its handler sees a pressed plain key still down, as it was tapped.
            const QPointer<TLbSpeedButton> alive(this);
            emit clicked();
            if (!alive)
                return;
        }
    }
    ApplyToKeys(ReleaseKey);
}

void TLbSpeedButton::enterEvent(QEnterEvent*) {
    DoMouseEnter();
}

void TLbSpeedButton::leaveEvent(QEvent*) {
    DoMouseLeave();
}

void TLbSpeedButton::changeEvent(QEvent* event) {
    // An enabled or font change alters what PaintParams carries, so the button repaints.
    if (event->type() == QEvent::EnabledChange || event->type() == QEvent::FontChange)
        update();
    QWidget::changeEvent(event);
}

void TLbSpeedButton::DoMouseEnter() {
    // Disabled or hidden buttons start no hot tracking, while a leave always clears it.
    if (!isEnabled() || !isVisible())
        return;
    FMouseIn = true;
    update();
}

void TLbSpeedButton::DoMouseLeave() {
    FMouseIn = false;
    update();
}

void TLbSpeedButton::ApplyToKeys(const std::function<void(std::vector<TLbDownState>&, std::size_t)>& rule) {
    QList<TLbSpeedButton*> keys;
    // Without a parent, the button forms a group of one.
    if (parentWidget())
        keys = parentWidget()->findChildren<TLbSpeedButton*>(QString(), Qt::FindDirectChildrenOnly);
    else
        keys << this;
    std::vector<TLbDownState> states;
    states.reserve(keys.size());
    for (const TLbSpeedButton* key : keys)
        states.push_back({key->FGroupIndex, key->FAllowAllUp, key->FDown});
    // The keys list and the states vector share indexes, so the rule and the write-back loop see
    // the same order.
    rule(states, static_cast<std::size_t>(keys.indexOf(this)));
    for (qsizetype i = 0; i < keys.size(); ++i) {
        // Only buttons whose down state changed are repainted.
        if (keys[i]->FDown != states[i].Down) {
            keys[i]->FDown = states[i].Down;
            keys[i]->update();
        }
    }
}

} // namespace touch
