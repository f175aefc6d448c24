/*
 * Checks the wallpaper loader against its shipped pictures and against damaged bytes. The shipped
 * pictures must decode at 1920 by 1080. Every damaged case is tried twice with the same bytes:
 * decoded from memory, and written into a temporary folder under picture 17's file name, then
 * loaded from there. A failed load must return false and leave the caller's image as it was.
 */
#include "ui/JpegWallpaper.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Gives an empty array when the file can't be opened, which the caller then asserts against.
QByteArray shippedPicture(int number) {
    QFile file(ui::WallpaperFile(number));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

TEST(JpegWallpaper, ShippedPicturesDecodeAtScreenSize) {
    for (int number : {17, 18}) {
        QImage picture;
        ASSERT_TRUE(ui::LoadWallpaperPicture(number, picture)) << number; // from the program's folder
        EXPECT_EQ(picture.size(), QSize(1920, 1080)) << number;
    }
}

TEST(JpegWallpaper, DamagedPicturesGiveNoWallpaper) {
    const QByteArray good = shippedPicture(18);
    ASSERT_FALSE(good.isEmpty());
    QByteArray scrambledHeader = good;
    scrambledHeader.replace(20, 200, QByteArray(200, '\x5a'));
    QByteArray hugeClaim = good; // the frame header claims 65000 x 65000 pixels
    // Tries the baseline frame marker first and falls back to the progressive one, so the test
    // holds whichever kind picture 18 is.
    const qsizetype frame = good.indexOf(QByteArray("\xFF\xC0", 2)) >= 0
                                ? good.indexOf(QByteArray("\xFF\xC0", 2))
                                : good.indexOf(QByteArray("\xFF\xC2", 2));
    ASSERT_GE(frame, 0);
    // In a JPEG frame header the marker is followed by a two-byte length and a one-byte precision,
    // so offset 5 starts the two-byte height; the four bytes replaced are the height and the
    // width.
    hugeClaim.replace(frame + 5, 4, QByteArray("\xFD\xE8\xFD\xE8", 4));

    struct Case {
        const char* what;
        QByteArray data;
    };
    const Case cases[] = {
        {"empty", QByteArray()},
        {"not a picture", QByteArray("Wallpaper goes here")},
        {"header only", good.left(400)},
        {"cut off halfway", good.left(good.size() / 2)},
        {"scrambled tables", scrambledHeader},
        {"impossible size", hugeClaim},
    };
    QTemporaryDir dir;
    for (const Case& c : cases) {
        EXPECT_TRUE(ui::DecodeJpeg(c.data).isNull()) << c.what;

        QFile file(ui::WallpaperFile(17, dir.path()));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(c.data);
        file.close();
        // Filled red beforehand so the check below can show that a failed load wrote nothing into
        // it.
        QImage picture(4, 4, QImage::Format_RGB32);
        picture.fill(Qt::red);
        EXPECT_FALSE(ui::LoadWallpaperPicture(17, picture, dir.path())) << c.what;
        EXPECT_EQ(picture.pixelColor(0, 0), QColor(Qt::red)) << c.what; // left as it was
    }

    QImage picture;
    // Only picture 17 was ever written into the temporary folder, so picture 18 has no file there.
    EXPECT_FALSE(ui::LoadWallpaperPicture(18, picture, dir.path())); // no file at all
    EXPECT_TRUE(picture.isNull());
}
