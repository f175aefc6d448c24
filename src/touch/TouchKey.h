#pragma once

#include "touch/GlyphButton.h"

namespace touch {

// The looks a touch key is given by one choice and one face colour.
enum TouchKeyStyle {
    tbsNone,     // keeps the colours and style it was given
    tbsStandard, // flat face with a raised white and black edge
    tbsFlat,     // flat face with a black rim
    tbsCurveOut, // black-rimmed rounded key fading from white to the face colour
    tbsCurveIn   // rounded key, white at top and bottom, the face colour a quarter down
};

// The touch key of the pads, keypads, status buttons and day arrows: a painted key with a look chosen by
// ButtonStyle and FaceColor, no hover colours unless HoverEnabled, and memory of its first caption.
class TouchKey : public GlyphButton {
    Q_OBJECT
    Q_PROPERTY(QColor FaceColor READ FaceColor WRITE SetFaceColor)
    Q_PROPERTY(bool HoverEnabled READ HoverEnabled WRITE SetHoverEnabled)
    Q_PROPERTY(QString OriginalCaption READ OriginalCaption)
public:
    explicit TouchKey(QWidget* parent = nullptr);

    void SetCaption(const QString& value) override;
    // The first non-empty caption the key was given.
    QString OriginalCaption() const { return FOriginalCaption; }

    TouchKeyStyle ButtonStyle() const { return FButtonStyle; }
    void SetButtonStyle(TouchKeyStyle value);
    QColor FaceColor() const { return FFaceColor; }
    // Re-applies ButtonStyle with the new colour.
    void SetFaceColor(const QColor& value);
    bool HoverEnabled() const { return FHoverEnabled; }
    void SetHoverEnabled(bool value) { FHoverEnabled = value; }

protected:
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    QString FOriginalCaption;
    TouchKeyStyle FButtonStyle = tbsNone;
    QColor FFaceColor = clBtnFace;
    bool FHoverEnabled = false;
};

} // namespace touch
