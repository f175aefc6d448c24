#include "ui/TouchScrollBars.h"

#include <QAbstractScrollArea>
#include <QProxyStyle>
#include <QScrollBar>

namespace ui {
namespace {

class TouchScrollBarStyle : public QProxyStyle {
public:
    TouchScrollBarStyle() : QProxyStyle(QStringLiteral("Fusion")) {}

    int pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const override {
        if (metric == PM_ScrollBarExtent)
            return kTouchScrollBarWidth;
        if (metric == PM_ScrollBarSliderMin)
            return 3 * kTouchScrollBarWidth / 2;
        return QProxyStyle::pixelMetric(metric, option, widget);
    }
};

} // namespace

void UseTouchScrollBars(QAbstractScrollArea* area) {
    // One style for every such bar; it lives as long as the program, as the bars may.
    static TouchScrollBarStyle* const style = new TouchScrollBarStyle;
    for (QScrollBar* bar : {area->verticalScrollBar(), area->horizontalScrollBar()}) {
        bar->setStyle(style);
        // Their own colours: a dark panel's white text would make the arrows vanish.
        bar->setPalette(style->standardPalette());
    }
}

} // namespace ui
