#pragma once

#include <QSize>
#include <QString>

namespace ui {
class Panel;
class RoundedButton;
} // namespace ui

namespace floorplan {

// The column of touch keys in the side panel of the stations screens: keys of one size from the top down,
// and one key at the bottom.
class ButtonColumn {
public:
    ButtonColumn(ui::Panel* panel, QSize keySize, int gap) : m_panel(panel), m_keySize(keySize), m_gap(gap) {}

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

} // namespace floorplan
