#pragma once

#include <QDir>
#include <QPainter>
#include <QPixmap>
#include <QWidget>
#include <gtest/gtest.h>

// Pictures of screens for review by eye, saved in build/snapshots (OVT_SNAPSHOT_DIR of the test program).
namespace testsupport {

inline void SaveSnapshot(const QPixmap& shot, const QString& name) {
    QDir().mkpath(QStringLiteral(OVT_SNAPSHOT_DIR));
    EXPECT_TRUE(shot.save(QStringLiteral(OVT_SNAPSHOT_DIR "/%1.png").arg(name))) << name.toStdString();
}

// The screen with a dialog over it where the station shows it: in the middle.
inline QPixmap WithDialogInTheMiddle(QWidget& screen, QWidget& dialog) {
    QPixmap shot = screen.grab();
    QPainter painter(&shot);
    painter.drawPixmap((screen.width() - dialog.width()) / 2, (screen.height() - dialog.height()) / 2,
                       dialog.grab());
    return shot;
}

// "-1024x768" for names of pictures taken at that screen size.
inline QString SizeSuffix(const QSize& size) {
    return QStringLiteral("-%1x%2").arg(size.width()).arg(size.height());
}

} // namespace testsupport
