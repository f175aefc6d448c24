// Renders the station's two wallpapers and writes them as JPEG files into the folder given on the command
// line (data/wallpaper). The pictures are our own: soft gradients and shapes, the same on every run.
//   OVTPBG-18.jpg  for screens of 32-bit colour: evening blue to plum with warm, blurred lights
//   OVTPBG-17.jpg  for screens of fewer colours: calm slate with two broad waves and no fine shading

#include <QColor>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

#include <cstdio>
#include <jpeglib.h>
#include <random>

namespace {

constexpr int kWidth = 1920;
constexpr int kHeight = 1080;
constexpr int kQuality = 80;

QImage eveningLights() {
    QImage image(kWidth, kHeight, QImage::Format_RGB32);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);

    QLinearGradient base(0, 0, kWidth, kHeight);
    base.setColorAt(0.0, QColor(0x17, 0x24, 0x38));
    base.setColorAt(0.55, QColor(0x1d, 0x3b, 0x4a));
    base.setColorAt(1.0, QColor(0x3a, 0x25, 0x3f));
    p.fillRect(image.rect(), base);

    // A wide, faint band of light across the picture.
    QLinearGradient band(0, kHeight, kWidth, 0);
    band.setColorAt(0.30, QColor(255, 255, 255, 0));
    band.setColorAt(0.48, QColor(255, 240, 220, 22));
    band.setColorAt(0.66, QColor(255, 255, 255, 0));
    p.fillRect(image.rect(), band);

    // Blurred lights, warm and a few cool ones, placed the same way on every run.
    std::mt19937 random(20261212);
    std::uniform_real_distribution<double> x(0, kWidth), y(0, kHeight), radius(25, 150), strength(0.25, 1.0);
    p.setCompositionMode(QPainter::CompositionMode_Screen);
    for (int i = 0; i < 70; ++i) {
        const QPointF centre(x(random), y(random));
        const double r = radius(random);
        const bool warm = i % 5 != 0;
        const int alpha = static_cast<int>(70 * strength(random));
        const QColor tint = warm ? QColor(255, 196, 120) : QColor(140, 200, 255);
        QRadialGradient light(centre, r);
        light.setColorAt(0.0, QColor(tint.red(), tint.green(), tint.blue(), alpha));
        light.setColorAt(0.7, QColor(tint.red(), tint.green(), tint.blue(), alpha / 3));
        light.setColorAt(1.0, QColor(tint.red(), tint.green(), tint.blue(), 0));
        p.setPen(Qt::NoPen);
        p.setBrush(light);
        p.drawEllipse(centre, r, r);
    }
    p.setCompositionMode(QPainter::CompositionMode_SourceOver);

    // Darker corners keep the eye on the menu in the middle.
    QRadialGradient vignette(QPointF(kWidth / 2.0, kHeight / 2.0), kWidth * 0.75);
    vignette.setColorAt(0.55, QColor(0, 0, 0, 0));
    vignette.setColorAt(1.0, QColor(0, 0, 0, 120));
    p.fillRect(image.rect(), vignette);
    return image;
}

QImage calmWaves() {
    QImage image(kWidth, kHeight, QImage::Format_RGB32);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);

    QLinearGradient base(0, 0, 0, kHeight);
    base.setColorAt(0.0, QColor(0x2b, 0x3d, 0x50));
    base.setColorAt(1.0, QColor(0x1c, 0x29, 0x37));
    p.fillRect(image.rect(), base);

    const auto wave = [&p](double top, double swing, const QColor& colour) {
        QPainterPath path(QPointF(0, top));
        path.cubicTo(kWidth * 0.30, top - swing, kWidth * 0.60, top + swing, kWidth, top - swing / 2);
        path.lineTo(kWidth, kHeight);
        path.lineTo(0, kHeight);
        path.closeSubpath();
        p.setPen(Qt::NoPen);
        p.setBrush(colour);
        p.drawPath(path);
    };
    wave(kHeight * 0.62, 140, QColor(0x3c, 0x55, 0x6c, 150));
    wave(kHeight * 0.78, 110, QColor(0x22, 0x34, 0x46, 190));
    return image;
}

bool writeJpeg(const QImage& picture, const QString& path) {
    const QImage rgb = picture.convertToFormat(QImage::Format_RGB888);
    FILE* out = std::fopen(QFile::encodeName(path).constData(), "wb");
    if (!out)
        return false;
    jpeg_compress_struct info{};
    jpeg_error_mgr error{};
    info.err = jpeg_std_error(&error); // a failure ends this tool with libjpeg's message
    jpeg_create_compress(&info);
    jpeg_stdio_dest(&info, out);
    info.image_width = static_cast<JDIMENSION>(rgb.width());
    info.image_height = static_cast<JDIMENSION>(rgb.height());
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, kQuality, TRUE);
    info.optimize_coding = TRUE;
    jpeg_start_compress(&info, TRUE);
    while (info.next_scanline < info.image_height) {
        JSAMPROW row = const_cast<JSAMPROW>(rgb.constScanLine(static_cast<int>(info.next_scanline)));
        jpeg_write_scanlines(&info, &row, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    return std::fclose(out) == 0;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUTPUT-FOLDER\n", argv[0]);
        return 2;
    }
    const QDir folder(QString::fromLocal8Bit(argv[1]));
    const bool ok = writeJpeg(calmWaves(), folder.filePath(QStringLiteral("OVTPBG-17.jpg"))) &&
                    writeJpeg(eveningLights(), folder.filePath(QStringLiteral("OVTPBG-18.jpg")));
    if (!ok)
        std::fprintf(stderr, "could not write the pictures into %s\n", argv[1]);
    return ok ? 0 : 1;
}
