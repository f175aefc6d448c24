#pragma once

#include <QSize>
#include <QString>

class QWidget;

namespace ui {

class Panel;
class RoundedButton;

// The column of touch keys in a panel along the right edge of the stations screens: keys of one size from the
// top down, and one key at the bottom.
class ButtonColumn {
public:
    // The panel, of that width and the form's height, is made on the form.
    ButtonColumn(QWidget* form, int panelWidth, QSize keySize, int gap);

    ui::Panel* Panel() const { return m_panel; }

    // The next key down.
    ui::RoundedButton* Add(const QString& caption);
    ui::RoundedButton* AddAtBottom(const QString& caption);

private:
    ui::RoundedButton* key(const QString& caption, int top);

    ui::Panel* m_panel;
    QSize m_keySize;
    int m_gap;
    int m_next = 0;
};

} // namespace ui
