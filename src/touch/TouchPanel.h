#pragma once

#include <QColor>
#include <QImage>
#include <QPixmap>
#include <QWidget>

namespace touch {

// A plain rounded panel of the touch screens: a fill, an optional rim and an optional picture drawn inside it
// covering the whole panel with its proportions kept, its edges cut off as needed (the main menu's
// wallpaper).
class TouchPanel : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QColor FillColor READ FillColor WRITE SetFillColor)
    Q_PROPERTY(QColor BorderColor READ BorderColor WRITE SetBorderColor)
    Q_PROPERTY(int Rounding READ Rounding WRITE SetRounding)
public:
    explicit TouchPanel(QWidget* parent = nullptr);

    QColor FillColor() const { return FFillColor; }
    void SetFillColor(const QColor& value);
    // Invalid: no rim.
    QColor BorderColor() const { return FBorderColor; }
    void SetBorderColor(const QColor& value);
    // Corner radius in pixels.
    int Rounding() const { return FRounding; }
    void SetRounding(int value);
    QImage Picture() const { return FPicture; }
    void SetPicture(const QImage& value);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor FFillColor{0x41, 0x41, 0x41};
    QColor FBorderColor;
    int FRounding = 0;
    QImage FPicture;
    QPixmap FScaledPicture; // the picture at the size it was last drawn
};

} // namespace touch
