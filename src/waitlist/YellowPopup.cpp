/*
 * Builds a fixed-size, frameless, stay-on-top dialog filled with its palette colour. A tagged
 * panel is inset six pixels on every side, and a one-pixel black outline is painted around the
 * edge.
 */
#include "waitlist/YellowPopup.h"

#include "core/Colors.h"
#include "ui/ComponentStyles.h"
#include "ui/Fonts.h"
#include "ui/Panel.h"
#include "ui/RoundedButton.h"

#include <QPainter>

namespace waitlist {

YellowPopup::YellowPopup(QWidget* owner, const QSize& size)
    : QDialog(owner, Qt::Dialog | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint) {
    setFixedSize(size);
    setFont(ui::ArialFont(19, true));
    setAutoFillBackground(true);
    QPalette yellow = palette();
    yellow.setColor(QPalette::Window, core::toQColor(0x00FFFF));
    setPalette(yellow);

    m_panel = new ui::Panel(this);
    ui::SetTag(m_panel, 1);
    // The 6-pixel inset on each side (12 in total) leaves the coloured rim showing around the
    // panel.
    m_panel->setGeometry(6, 6, width() - 12, height() - 12);
}

void YellowPopup::paintEvent(QPaintEvent* event) {
    QDialog::paintEvent(event);
    QPainter p(this);
    p.setPen(Qt::black);
    // The rectangle is adjusted by -1 so its right and bottom lines fall inside the widget.
    p.drawRect(rect().adjusted(0, 0, -1, -1));
}

} // namespace waitlist
