#pragma once

#include <QDialog>

class QLabel;
class QSlider;

namespace ui {
class RoundedButton;
}

namespace touch {

// Minutes as the picker holds them: within 10 to 180, snapped down to a multiple of 5.
int SnapMinutes(qint64 minutes);

// The wide slider on which the host sets a number of minutes.
class PromiseTimeEntry : public QDialog {
    Q_OBJECT
public:
    // Shows the picker at `minutes` under `caption`. Whatever closes it, the chosen minutes are returned and
    // stored as the value of the program option `optionKey`, so the next party starts from them. futureOrder
    // comes back false: this station hides "Future Order".
    static qint64 Execute(QWidget* owner, const QString& caption, const QString& optionKey, qint64 minutes,
                          bool& futureOrder);

    explicit PromiseTimeEntry(QWidget* owner = nullptr);

    int Minutes() const;
    void SetMinutes(qint64 minutes);
    bool FutureOrder() const { return FFutureOrder; }

    QSlider* sliderMinutes;
    QLabel* labTitle; // the caption, which no title bar shows
    QLabel* labMinutes;
    ui::RoundedButton* btnOK;
    ui::RoundedButton* btnFutureOrder;

private:
    void sliderMinutesChange(int position);

    bool FFutureOrder = false;
};

} // namespace touch
