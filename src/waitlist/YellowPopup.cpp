#include "waitlist/YellowPopup.h"

#include "app/ComponentStyles.h"
#include "app/Fonts.h"
#include "app/SmoothControls.h"
#include "core/Colors.h"

#include <QPainter>

namespace waitlist {

TYellowPopup::TYellowPopup(QWidget* owner, const QSize& size)
    : QDialog(owner, Qt::Dialog | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint) {
    setFixedSize(size);
    setFont(app::ArialFont(19, true));
    setAutoFillBackground(true);
    QPalette yellow = palette();
    yellow.setColor(QPalette::Window, core::toQColor(0x00FFFF));
    setPalette(yellow);

    m_panel = new app::TPanel(this);
    app::SetTag(m_panel, 1);
    m_panel->setGeometry(6, 6, width() - 12, height() - 12);
}

void TYellowPopup::paintEvent(QPaintEvent* event) {
    QDialog::paintEvent(event);
    QPainter p(this);
    p.setPen(Qt::black);
    p.drawRect(rect().adjusted(0, 0, -1, -1));
}

} // namespace waitlist
