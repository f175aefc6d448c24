#pragma once

#include <QLabel>

namespace floorplan {

// A free text on a room page, carrying the code of the row it came from. Besides the label's own caption,
// font and word wrap, it takes its colours as stored ($00BBGGRR) and an opaque or transparent background.
// It takes no taps; they reach whatever lies beneath it.
class DiningLabelControl : public QLabel {
    Q_OBJECT
public:
    explicit DiningLabelControl(QWidget* parent = nullptr);

    QString DiningLabelCode() const { return FDiningLabelCode; }
    void SetDiningLabelCode(const QString& value) { FDiningLabelCode = value; }

    void SetFontColor(int bgr);
    // Background colour, shown unless the label is transparent.
    void SetColor(int bgr);
    bool Transparent() const { return !autoFillBackground(); }
    void SetTransparent(bool value) { setAutoFillBackground(!value); }

private:
    QString FDiningLabelCode;
};

} // namespace floorplan
