/*
 * Builds the dark bottom bar of a full-screen wait-list form: 70 pixels high, filled dark grey
 * through the window colour of its palette.
 */
#include "waitlist/FullScreen.h"

#include "app/SmoothControls.h"
#include "core/Colors.h"

#include <QWidget>

namespace waitlist {

app::TPanel* BottomBar(QWidget* form) {
    auto* bar = new app::TPanel(form);
    bar->setFixedHeight(70);
    bar->setAutoFillBackground(true);
    QPalette dark = bar->palette();
    dark.setColor(QPalette::Window, core::toQColor(0x333333));
    bar->setPalette(dark);
    // ClickFocus lets a tap on the bar take the focus.
    bar->setFocusPolicy(Qt::ClickFocus);
    return bar;
}

} // namespace waitlist
