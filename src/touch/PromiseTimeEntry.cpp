/*
 * A modal picker of minutes for a party's promised time: a horizontal slider from 10 to 180, with
 * a scale widget painted above it that follows the slider's geometry, and buttons that close the
 * dialog. Every value the slider takes passes through SnapMinutes in sliderMinutesChange, which
 * either pushes a snapped value back into the slider or updates the label. Execute builds the
 * dialog, seeds it with the given minutes, runs it and writes the final minutes to a program
 * option.
 */
#include "touch/PromiseTimeEntry.h"

#include "data/ProgramOptions.h"
#include "services/DataModule.h"
#include "ui/ComponentStyles.h"
#include "ui/Fonts.h"
#include "ui/Panel.h"
#include "ui/RoundedButton.h"
#include "ui/TitleInside.h"

#include <QLabel>
#include <QPainter>
#include <QSlider>
#include <QStyleOptionSlider>
#include <algorithm>

namespace touch {
namespace {

// Every other widget's y position is offset by this strip's height.
constexpr int kTitle = 32; // the strip that shows the caption
constexpr int kMinimum = 10;
constexpr int kMaximum = 180;
constexpr int kTick = 10;

// The tick marks and their minutes drawn above the slider, each over the place its value takes.
class SliderScale : public QWidget {
public:
    SliderScale(QSlider* slider, QWidget* parent) : QWidget(parent), m_slider(slider) {}

protected:
    void paintEvent(QPaintEvent*) override {
        QStyleOptionSlider option;
        option.initFrom(m_slider);
        option.orientation = Qt::Horizontal;
        option.minimum = m_slider->minimum();
        option.maximum = m_slider->maximum();
        const QRect groove =
            m_slider->style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderGroove, m_slider);
        const QRect handle =
            m_slider->style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderHandle, m_slider);
        // span is how far the handle's centre travels: the groove less one handle width. offset
        // moves from the slider's coordinates into the scale's and adds half a handle, so each
        // tick stands over the handle's centre at that value.
        const int span = groove.width() - handle.width();
        const int offset = m_slider->x() - x() + groove.x() + handle.width() / 2;
        QPainter p(this);
        p.setPen(Qt::white);
        p.setFont(ui::ArialFont(13, true));
        // Marks 10, 20, …, 180: eighteen ticks.
        for (int minutes = kMinimum; minutes <= kMaximum; minutes += kTick) {
            const int at = offset + QStyle::sliderPositionFromValue(kMinimum, kMaximum, minutes, span);
            p.drawLine(at, height() - 8, at, height() - 1);
            // Each label is centred in a 40-pixel box over its tick and stays clear of the 10
            // pixels at the bottom that the tick uses.
            p.drawText(QRect(at - 20, 0, 40, height() - 10), Qt::AlignCenter, QString::number(minutes));
        }
    }

private:
    QSlider* m_slider;
};

} // namespace

int SnapMinutes(qint64 minutes) {
    // Clamps first, then rounds down by integer division: 187 becomes 180, 3 becomes 10 and 47
    // becomes 45.
    return static_cast<int>(std::clamp<qint64>(minutes, kMinimum, kMaximum)) / 5 * 5;
}

PromiseTimeEntry::PromiseTimeEntry(QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
    ui::SetTag(this, 1);
    setWindowTitle(QStringLiteral("Change Time"));
    setFixedSize(760, kTitle + 230);
    setFont(ui::ArialFont(19, true));
    labTitle = ui::ShowTitleInside(this, kTitle);

    labMinutes = new QLabel(QStringLiteral("In Minutes"), this);
    ui::SetTag(labMinutes, 3);
    labMinutes->setFont(ui::ArialFont(24, true));
    labMinutes->setAlignment(Qt::AlignCenter);
    labMinutes->setGeometry(20, kTitle + 12, 720, 34);

    sliderMinutes = new QSlider(Qt::Horizontal, this);
    sliderMinutes->setRange(kMinimum, kMaximum);
    sliderMinutes->setTickInterval(kTick);
    // A single step of 5 matches the snapping; a page step of 10 matches the ticks.
    sliderMinutes->setSingleStep(5);
    sliderMinutes->setPageStep(kTick);
    sliderMinutes->setFocusPolicy(Qt::NoFocus);
    sliderMinutes->setStyleSheet(
        QStringLiteral("QSlider::groove:horizontal { height: 12px; background: #C8C8C8; border-radius: 6px; }"
                       "QSlider::sub-page:horizontal { background: #82CDFB; border-radius: 6px; }"
                       "QSlider::handle:horizontal { width: 44px; margin: -16px 0; border-radius: 10px;"
                       " background: white; border: 2px solid #808080; }"));
    sliderMinutes->setGeometry(30, kTitle + 86, 700, 52);
    auto* scale = new SliderScale(sliderMinutes, this);
    // The scale fills the band from kTitle+52 to kTitle+86, ending where the slider begins.
    scale->setGeometry(0, kTitle + 52, width(), 34);
    connect(sliderMinutes, &QSlider::valueChanged, this, &PromiseTimeEntry::sliderMinutesChange);

    auto* panelButtons = new ui::Panel(this);
    ui::SetTag(panelButtons, 1);
    panelButtons->setGeometry(0, kTitle + 160, width(), 70);
    btnFutureOrder = new ui::RoundedButton(QStringLiteral("Future Order"), panelButtons);
    btnFutureOrder->setGeometry(20, 9, 180, 52);
    btnOK = new ui::RoundedButton(QStringLiteral("Close"), panelButtons);
    btnOK->setGeometry(width() - 200, 9, 180, 52);
    // Close and Future Order both accept; only FFutureOrder tells them apart.
    connect(btnOK, &QAbstractButton::clicked, this, [this] {
        FFutureOrder = false;
        accept();
    });
    connect(btnFutureOrder, &QAbstractButton::clicked, this, [this] {
        FFutureOrder = true;
        accept();
    });

    ui::SetComponentStyles(this);
    // The label still reads "In Minutes" here, because the slider moved into its range before the
    // connect was made; this call makes it show "10 Minutes".
    sliderMinutesChange(sliderMinutes->value());
}

int PromiseTimeEntry::Minutes() const {
    return sliderMinutes->value();
}

void PromiseTimeEntry::SetMinutes(qint64 minutes) {
    sliderMinutes->setValue(SnapMinutes(minutes));
    // Called even when setValue leaves the value as it was (an unchanged value emits no
    // valueChanged), so the label always matches the slider.
    sliderMinutesChange(sliderMinutes->value());
}

void PromiseTimeEntry::sliderMinutesChange(int position) {
    const int snapped = SnapMinutes(position);
    // A drag that stops on 47 is set back to 45, and the nested call writes the label, so this
    // call stops here.
    if (snapped != position) {
        sliderMinutes->setValue(snapped); // comes back here with the snapped value
        return;
    }
    labMinutes->setText(QStringLiteral("%1 Minutes").arg(snapped));
}

qint64 PromiseTimeEntry::Execute(QWidget* owner, const QString& caption, const QString& optionKey,
                                 qint64 minutes, bool& futureOrder) {
    PromiseTimeEntry form(owner);
    form.btnFutureOrder->hide();
    futureOrder = false;
    form.SetMinutes(minutes);
    form.setWindowTitle(caption);
    // exec's result is not read, so an Escape that rejects the dialog leaves FFutureOrder false
    // and keeps the slider's minutes.
    form.exec();
    futureOrder = form.FutureOrder();
    const int result = form.Minutes();
    // The option holds the minutes as decimal text, for example "45".
    data::options::setString(services::DataModuleMain->GetDataConnection(), optionKey,
                             QString::number(result));
    return result;
}
} // namespace touch
