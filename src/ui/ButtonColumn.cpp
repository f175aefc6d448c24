/*
 * Lays out touch keys in a panel along the form's right edge, centred across the panel's width.
 * The form must already have its size, since the panel takes it here. Add stacks keys downward,
 * each one after a gap, while AddAtBottom places one key a gap above the panel's bottom without
 * moving that stack.
 */
#include "ui/ButtonColumn.h"

#include "ui/ComponentStyles.h"
#include "ui/Fonts.h"
#include "ui/Panel.h"
#include "ui/RoundedButton.h"

namespace ui {

ButtonColumn::ButtonColumn(QWidget* form, int panelWidth, QSize keySize, int gap)
    : m_panel(new ui::Panel(form)), m_keySize(keySize), m_gap(gap) {
    ui::SetTag(m_panel, 1);
    m_panel->setGeometry(form->width() - panelWidth, 0, panelWidth, form->height());
}

ui::RoundedButton* ButtonColumn::key(const QString& caption, int top) {
    auto* button = new ui::RoundedButton(caption, m_panel);
    button->setFont(ui::ArialFont(19, true));
    button->setGeometry((m_panel->width() - m_keySize.width()) / 2, top, m_keySize.width(),
                        m_keySize.height());
    return button;
}

ui::RoundedButton* ButtonColumn::Add(const QString& caption) {
    // With 55-pixel keys and a gap of 10, the keys start at 10, 75 and 140.
    m_next += m_gap;
    ui::RoundedButton* button = key(caption, m_next);
    m_next += m_keySize.height();
    return button;
}

ui::RoundedButton* ButtonColumn::AddAtBottom(const QString& caption) {
    return key(caption, m_panel->height() - m_keySize.height() - m_gap);
}

} // namespace ui
