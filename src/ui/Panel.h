#pragma once

#include <QFrame>

namespace ui {

// A panel: a frame filled with its palette's window colour, its text in the window-text colour. Its colours
// are set by SetComponentStyles (see ComponentStyles.h) from its Tag.
class Panel : public QFrame {
    Q_OBJECT
public:
    explicit Panel(QWidget* parent = nullptr);
};

} // namespace ui
