/*
 * Decodes JPEG wallpaper files into RGB images with libjpeg and finds them by resource number in a
 * folder. libjpeg errors longjmp back to the setjmp in decodeInto, which frees the decoder and
 * returns false. Warnings also make the result count as failed. LoadWallpaperPicture reads the
 * whole file and hands the bytes to DecodeJpeg.
 */
#include "ui/JpegWallpaper.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QScreen>
#include <QtGlobal>

#include <csetjmp>
#include <cstdio> // jpeglib.h needs FILE declared first
#include <jpeglib.h>

namespace ui {
namespace {

// Larger pictures are refused before any memory is taken for them (a damaged header can claim anything).
constexpr long long kMostPixels = 8192LL * 8192LL;

// pub comes first so that libjpeg's pointer to it can be cast back to the whole struct in
// leaveOnError.
struct ErrorManager {
    jpeg_error_mgr pub;
    std::jmp_buf jump;
};

[[noreturn]] void leaveOnError(j_common_ptr info) {
    std::longjmp(reinterpret_cast<ErrorManager*>(info->err)->jump, 1);
}

// Warnings are counted by libjpeg (num_warnings); nothing is printed.
void printNothing(j_common_ptr) {}

// Everything the decoding changes lives here, outside the stack frame that setjmp saves.
struct Decoder {
    jpeg_decompress_struct info;
    ErrorManager error;
    QImage image;
};

bool decodeInto(Decoder& d, const QByteArray& data) {
    d.info.err = jpeg_std_error(&d.error.pub);
    d.error.pub.error_exit = leaveOnError;
    d.error.pub.output_message = printNothing;
    // Returns nonzero when leaveOnError jumps back after a libjpeg error in any of the calls
    // below.
    if (setjmp(d.error.jump)) {
        jpeg_destroy_decompress(&d.info);
        return false;
    }
    jpeg_create_decompress(&d.info);
    // Reads straight from data, which must outlive the decoding.
    jpeg_mem_src(&d.info, reinterpret_cast<const unsigned char*>(data.constData()),
                 static_cast<unsigned long>(data.size()));
    jpeg_read_header(&d.info, TRUE);
    d.info.out_color_space = JCS_RGB;
    // Checked before start_decompress and the image allocation. For example, 10000 by 8000 is
    // 80,000,000 pixels, which is above 67,108,864 and is refused.
    if (static_cast<long long>(d.info.image_width) * d.info.image_height > kMostPixels) {
        jpeg_destroy_decompress(&d.info);
        return false;
    }
    jpeg_start_decompress(&d.info);
    d.image = QImage(static_cast<int>(d.info.output_width), static_cast<int>(d.info.output_height),
                     QImage::Format_RGB888);
    // A null image means the allocation failed.
    if (d.image.isNull() || d.info.output_components != 3) {
        jpeg_destroy_decompress(&d.info);
        return false;
    }
    while (d.info.output_scanline < d.info.output_height) {
        // Decodes one row at a time into the image's own row, because QImage pads each row to a
        // multiple of 4 bytes.
        JSAMPROW row = d.image.scanLine(static_cast<int>(d.info.output_scanline));
        jpeg_read_scanlines(&d.info, &row, 1);
    }
    jpeg_finish_decompress(&d.info);
    // Any warning, such as one caused by damaged data, makes the picture count as failed.
    const bool clean = d.error.pub.num_warnings == 0;
    jpeg_destroy_decompress(&d.info);
    return clean;
}

} // namespace

QImage DecodeJpeg(const QByteArray& data) {
    Decoder decoder{};
    return decodeInto(decoder, data) ? decoder.image : QImage();
}

// Resource 3 in folder gives folder/OVTPBG-3.jpg.
QString WallpaperFile(int resId, const QString& folder) {
    return QDir(folder).filePath(QStringLiteral("OVTPBG-%1.jpg").arg(resId));
}

bool LoadWallpaperPicture(int resId, QImage& picture, const QString& folder) {
    QFile file(WallpaperFile(resId, folder));
    // A missing or unreadable file fails quietly; only a bad picture is logged.
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QImage decoded = DecodeJpeg(file.readAll());
    if (decoded.isNull()) {
        qWarning("The wallpaper %s is not a valid JPEG picture.", qPrintable(file.fileName()));
        return false;
    }
    // picture is changed only on success.
    picture = decoded;
    return true;
}

int ScreenColorDepth() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    // 0 when there is no primary screen.
    return screen ? screen->depth() : 0;
}

} // namespace ui
