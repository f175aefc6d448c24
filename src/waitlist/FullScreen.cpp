#include "waitlist/FullScreen.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace waitlist {

void FillTheScreen(QWidget& form, QWidget* owner) {
    if (const QScreen* screen = owner ? owner->screen() : QGuiApplication::primaryScreen())
        form.setGeometry(screen->availableGeometry());
    form.setWindowState(Qt::WindowMaximized);
}

} // namespace waitlist
