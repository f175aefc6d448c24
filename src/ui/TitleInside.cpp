/*
 * Puts a dialog's title into a label across a top strip and keeps it in step through
 * windowTitleChanged. AddTitleStrip first makes room for that strip in a dialog that is already
 * built.
 */
#include "ui/TitleInside.h"

#include "ui/ComponentStyles.h"
#include "ui/Fonts.h"

#include <QLabel>
#include <QLayout>

namespace ui {

QLabel* ShowTitleInside(QWidget* dialog, int height) {
    auto* title = new QLabel(dialog->windowTitle(), dialog);
    SetTag(title, 99); // its own look on any form
    title->setFont(ArialFont(19, true));
    // Its own dark strip: on a light dialog white text alone would not show.
    title->setStyleSheet(QStringLiteral("color: white; background: #414141"));
    title->setAlignment(Qt::AlignCenter);
    title->setGeometry(0, 0, dialog->width(), height);
    QObject::connect(dialog, &QWidget::windowTitleChanged, title, &QLabel::setText);
    return title;
}

QLabel* AddTitleStrip(QWidget* dialog) {
    const int height = kTitleStripHeight;
    if (QLayout* layout = dialog->layout()) {
        QMargins margins = layout->contentsMargins();
        margins.setTop(margins.top() + height);
        layout->setContentsMargins(margins);
    } else {
        // Without a layout, each direct child that is not a window moves down by the strip height;
        // child windows keep their place.
        for (QWidget* child : dialog->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            if (!child->isWindow())
                child->move(child->x(), child->y() + height);
    }
    const QSize grown = dialog->size() + QSize(0, height);
    // A dialog of fixed size stays fixed, at the taller size; any other dialog is just resized.
    if (dialog->minimumSize() == dialog->maximumSize())
        dialog->setFixedSize(grown);
    else
        dialog->resize(grown);
    return ShowTitleInside(dialog, height);
}

} // namespace ui
