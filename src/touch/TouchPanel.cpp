/*
 * Paints a rounded panel in three layers: the fill, then a picture scaled to cover the panel and
 * clipped to the rounded shape, then an optional one-pixel rim. The scaled picture is cached
 * between paints and dropped whenever a new picture is set.
 */
#include "touch/TouchPanel.h"

#include <QPainter>
#include <QPainterPath>
#include <algorithm>

namespace touch {

TouchPanel::TouchPanel(QWidget* parent) : QWidget(parent) {}

void TouchPanel::SetFillColor(const QColor& value) {
    FFillColor = value;
    update();
}

void TouchPanel::SetBorderColor(const QColor& value) {
    FBorderColor = value;
    update();
}

void TouchPanel::SetRounding(int value) {
    // A negative radius is clamped to 0, which gives square corners.
    FRounding = std::max(value, 0);
    update();
}

void TouchPanel::SetPicture(const QImage& value) {
    FPicture = value;
    FScaledPicture = QPixmap();
    update();
}

void TouchPanel::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing, FRounding > 0);
    // The half-pixel inset keeps the 1-pixel rim on whole pixels inside the widget instead of half
    // outside it.
    const qreal inset = FBorderColor.isValid() ? 0.5 : 0;
    const QRectF frame = QRectF(rect()).adjusted(inset, inset, -inset, -inset);
    QPainterPath shape;
    shape.addRoundedRect(frame, FRounding, FRounding);
    p.fillPath(shape, FFillColor);

    if (!FPicture.isNull()) {
        const QSize fitted = FPicture.size().scaled(size(), Qt::KeepAspectRatioByExpanding);
        // Rescales only when the fitted size changes. SetPicture clears the cache, so a new
        // picture always rescales.
        if (FScaledPicture.size() != fitted)
            FScaledPicture = QPixmap::fromImage(
                FPicture.scaled(fitted, Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation));
        p.save();
        p.setClipPath(shape);
        // A fitted size larger than the panel gives negative offsets, which crop equal amounts
        // from both edges.
        p.drawPixmap((width() - fitted.width()) / 2, (height() - fitted.height()) / 2, FScaledPicture);
        p.restore();
    }

    if (FBorderColor.isValid()) {
        p.setPen(QPen(FBorderColor, 1));
        p.setBrush(Qt::NoBrush);
        p.drawPath(shape);
    }
}

} // namespace touch
