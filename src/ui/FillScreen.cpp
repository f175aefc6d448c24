/*
 * Sizes a form to the available area of its owner's screen, or of its own screen when it has no
 * owner, and then also marks it maximised.
 */
#include "ui/FillScreen.h"

#include <QScreen>
#include <QWidget>

namespace ui {

void FillTheScreen(QWidget& form, QWidget* owner) {
    if (const QScreen* screen = (owner ? owner : &form)->screen())
        form.setGeometry(screen->availableGeometry());
    form.setWindowState(Qt::WindowMaximized);
}

} // namespace ui
