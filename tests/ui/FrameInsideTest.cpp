#include "ui/FrameInside.h"

#include <QApplication>
#include <QImage>
#include <QPushButton>
#include <gtest/gtest.h>

namespace {

// The rim shows over controls that reach the dialog's edge, added before or after it, and every tap still
// reaches the control under it.
TEST(FrameInside, TheRimCoversTheEdgesAndLetsTapsThrough) {
    QWidget dialog;
    dialog.setFixedSize(200, 120);
    dialog.setStyleSheet(QStringLiteral("background: #414141"));
    auto* before = new QPushButton(QStringLiteral("Before"), &dialog);
    before->setGeometry(0, 0, 100, 120);
    ui::ShowFrameInside(&dialog);
    auto* after = new QPushButton(QStringLiteral("After"), &dialog);
    after->setGeometry(100, 0, 100, 120);
    dialog.show();
    QApplication::processEvents();

    const QImage shot = dialog.grab().toImage();
    for (const QPoint edge : {QPoint(2, 60), QPoint(197, 60), QPoint(150, 2), QPoint(50, 117)})
        EXPECT_EQ(shot.pixelColor(edge).name().toStdString(), "#c0c0c0") << edge.x() << "," << edge.y();
    EXPECT_EQ(dialog.childAt(2, 60), before);
    EXPECT_EQ(dialog.childAt(197, 60), after);
}

} // namespace
