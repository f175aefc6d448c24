#pragma once

#include <QDialog>

namespace ui {
class Panel;
}

namespace waitlist {

// The small frameless yellow pop-ups of the wait-list screens: a yellow rim outlined in black round a panel
// that holds the pop-up's controls.
class YellowPopup : public QDialog {
    Q_OBJECT
public:
    YellowPopup(QWidget* owner, const QSize& size);

protected:
    ui::Panel* PopupPanel() const { return m_panel; }
    void paintEvent(QPaintEvent* event) override;

private:
    ui::Panel* m_panel;
};

} // namespace waitlist
