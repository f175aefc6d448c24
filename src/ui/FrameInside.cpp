#include "ui/FrameInside.h"

#include "core/Colors.h"

#include <QEvent>
#include <QPainter>
#include <QPainterPath>
#include <QWidget>

namespace ui {
namespace {

constexpr int kBand = 3;
constexpr core::StoredColor kSilver = 0xC0C0C0;

// Lies over the whole dialog, lets every tap through and paints only the rim.
class FrameOverlay : public QWidget {
public:
    explicit FrameOverlay(QWidget* dialog) : QWidget(dialog) {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setGeometry(dialog->rect());
        dialog->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Resize)
            setGeometry(parentWidget()->rect());
        else if (event->type() == QEvent::ChildAdded)
            raise(); // over controls added after the frame
        return QWidget::eventFilter(watched, event);
    }

    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        const QRect outer = rect();
        const QRect band = outer.adjusted(1, 1, -1, -1);
        p.fillPath(Ring(outer, band), Qt::black);
        p.fillPath(Ring(band, band.adjusted(kBand, kBand, -kBand, -kBand)), core::toQColor(kSilver));
    }

private:
    static QPainterPath Ring(const QRect& outside, const QRect& inside) {
        QPainterPath ring; // odd-even filled: the inside stays clear
        ring.addRect(outside);
        ring.addRect(inside);
        return ring;
    }
};

} // namespace

void ShowFrameInside(QWidget* dialog) {
    new FrameOverlay(dialog);
}

} // namespace ui
