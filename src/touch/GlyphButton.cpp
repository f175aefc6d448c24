/*
 * Keeps a painted key's state in fields and draws it by handing a snapshot from PaintParams to
 * PaintGlyphButton, so all drawing decisions live in the painting and rules code. Every change of
 * Down goes through ApplyToKeys. It gathers a GlyphKeyState for each GlyphButton that is a direct
 * child of the same parent, runs one group rule (SetKeyDown, PressKey or ReleaseKey), and writes
 * back only the keys whose state changed. A left press arms a click; a left release inside the key
 * emits clicked() before the release rule runs.
 */
#include "touch/GlyphButton.h"

#include "touch/GlyphButtonRules.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QScreen>
#include <algorithm>

namespace touch {

GlyphButton::GlyphButton(QWidget* parent) : QWidget(parent) {
    setFocusPolicy(Qt::NoFocus);
    // Starts at 100 by 23 pixels until a layout or caller resizes it.
    resize(100, 23);
}

void GlyphButton::SetCaption(const QString& value) {
    FCaption = value;
    update();
}

void GlyphButton::SetDown(bool value) {
    // Uses the group rule, so setting a grouped key down releases its group's other keys; setting
    // it up works even without AllowAllUp.
    ApplyToKeys([value](std::vector<GlyphKeyState>& keys, std::size_t i) { SetKeyDown(keys, i, value); });
}

void GlyphButton::SetGroupIndex(int value) {
    FGroupIndex = value;
    update();
}

void GlyphButton::SetStyle(GlyphButtonStyle value) {
    // screen() can be null before the widget is placed; the style is then stored unchanged.
    // Otherwise bsModern on a screen of 8 bits or fewer is stored as bsNormal.
    const QScreen* where = screen();
    FStyle = where ? StoredStyle(value, where->depth()) : value;
    update();
}

void GlyphButton::SetLayout(GlyphLayout value) {
    FLayout = value;
    update();
}

void GlyphButton::SetAlignment(CaptionAlignment value) {
    FAlignment = value;
    update();
}

void GlyphButton::SetColor(const QColor& value) {
    FColor = value;
    update();
}

void GlyphButton::SetColorWhenDown(const QColor& value) {
    FColorWhenDown = value;
    update();
}

void GlyphButton::SetHotTrackColor(const QColor& value) {
    FHotTrackColor = value;
    update();
}

void GlyphButton::SetLightColor(const QColor& value) {
    FLightColor = value;
    update();
}

void GlyphButton::SetShadowColor(const QColor& value) {
    FShadowColor = value;
    update();
}

void GlyphButton::SetFontColor(const QColor& value) {
    FFontColor = value;
    update();
}

void GlyphButton::SetFlat(bool value) {
    FFlat = value;
    update();
}

void GlyphButton::SetWordWrap(bool value) {
    FWordWrap = value;
    update();
}

void GlyphButton::SetGlyph(const QImage& value) {
    FGlyph = value.isNull() ? QImage() : value.convertToFormat(QImage::Format_ARGB32);
    // Treats the strip as square pictures side by side: a 64 by 16 strip gives 4. Calling
    // SetNumGlyphs afterwards overrides this count, while calling SetGlyph later replaces it
    // again.
    FNumGlyphs = FGlyph.height() > 0 ? FGlyph.width() / FGlyph.height() : 0;
    update();
}

void GlyphButton::SetNumGlyphs(int value) {
    // Negative counts become 0, which paints no glyph.
    FNumGlyphs = std::max(value, 0);
    update();
}

GlyphPaintParams GlyphButton::PaintParams() const {
    GlyphPaintParams params;
    params.Width = width();
    params.Height = height();
    params.NumGlyphs = FNumGlyphs;
    params.Glyph = FGlyph;
    params.Down = FDown;
    params.MouseIn = FMouseIn;
    // Enabled is read live from the widget rather than from a field, so the snapshot always
    // matches the current enabled state.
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

void GlyphButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    PaintGlyphButton(painter, PaintParams());
}

void GlyphButton::mousePressEvent(QMouseEvent* event) {
    // A double tap arrives as a second press (QWidget's double-click handler calls this), so it clicks twice.
    event->accept();
    // Other buttons are accepted but neither arm a click nor press the key.
    if (event->button() != Qt::LeftButton)
        return;
    // Arming makes sure only a release that follows a left press here can click.
    FClickArmed = true;
    ApplyToKeys(PressKey);
}

void GlyphButton::mouseReleaseEvent(QMouseEvent* event) {
    event->accept();
    // Any left release disarms; one released off the key clicks nothing.
    if (event->button() == Qt::LeftButton && FClickArmed) {
        FClickArmed = false;
        if (rect().contains(event->position().toPoint())) {
            // The click comes first: its handler sees a pressed plain key still down, as it was tapped.
            const QPointer<GlyphButton> alive(this);
            emit clicked();
            if (!alive)
                return;
        }
    }
    // Runs on every release, so a plain key comes up even after a release off the key.
    ApplyToKeys(ReleaseKey);
}

void GlyphButton::enterEvent(QEnterEvent*) {
    DoMouseEnter();
}

void GlyphButton::leaveEvent(QEvent*) {
    DoMouseLeave();
}

void GlyphButton::changeEvent(QEvent* event) {
    // The paint reads isEnabled() and font(), so both changes need a repaint.
    if (event->type() == QEvent::EnabledChange || event->type() == QEvent::FontChange)
        update();
    QWidget::changeEvent(event);
}

void GlyphButton::DoMouseEnter() {
    // A disabled or hidden key does not hot-track, but leaving always clears the flag.
    if (!isEnabled() || !isVisible())
        return;
    FMouseIn = true;
    update();
}

void GlyphButton::DoMouseLeave() {
    FMouseIn = false;
    update();
}

void GlyphButton::ApplyToKeys(const std::function<void(std::vector<GlyphKeyState>&, std::size_t)>& rule) {
    QList<GlyphButton*> keys;
    // The group is made up of the direct children of the parent that are GlyphButtons, this key
    // among them; a key without a parent forms a group of one.
    if (parentWidget())
        keys = parentWidget()->findChildren<GlyphButton*>(QString(), Qt::FindDirectChildrenOnly);
    else
        keys << this;
    std::vector<GlyphKeyState> states;
    states.reserve(keys.size());
    for (const GlyphButton* key : keys)
        states.push_back({key->FGroupIndex, key->FAllowAllUp, key->FDown});
    rule(states, static_cast<std::size_t>(keys.indexOf(this)));
    for (qsizetype i = 0; i < keys.size(); ++i) {
        // Only keys whose Down changed are repainted.
        if (keys[i]->FDown != states[i].Down) {
            keys[i]->FDown = states[i].Down;
            keys[i]->update();
        }
    }
}

} // namespace touch
