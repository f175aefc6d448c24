#include "waitlist/FullScreen.h"

#include "app/SmoothControls.h"
#include "core/Colors.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace waitlist {

void FillTheScreen(QWidget& form, QWidget* owner) {
    if (const QScreen* screen = owner ? owner->screen() : QGuiApplication::primaryScreen())
        form.setGeometry(screen->availableGeometry());
    form.setWindowState(Qt::WindowMaximized);
}

app::TPanel* BottomBar(QWidget* form) {
    auto* bar = new app::TPanel(form);
    bar->setFixedHeight(70);
    bar->setAutoFillBackground(true);
    QPalette dark = bar->palette();
    dark.setColor(QPalette::Window, core::toQColor(0x333333));
    bar->setPalette(dark);
    bar->setFocusPolicy(Qt::ClickFocus);
    return bar;
}

} // namespace waitlist
