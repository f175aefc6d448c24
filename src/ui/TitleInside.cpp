#include "ui/TitleInside.h"

#include "ui/ComponentStyles.h"
#include "ui/Fonts.h"

#include <QLabel>

namespace ui {

QLabel* ShowTitleInside(QWidget* dialog, int height) {
    auto* title = new QLabel(dialog->windowTitle(), dialog);
    SetTag(title, 99); // its own look on any form
    title->setFont(ArialFont(19, true));
    title->setStyleSheet(QStringLiteral("color: white"));
    title->setAlignment(Qt::AlignCenter);
    title->setGeometry(0, 0, dialog->width(), height);
    QObject::connect(dialog, &QWidget::windowTitleChanged, title, &QLabel::setText);
    return title;
}

} // namespace ui
