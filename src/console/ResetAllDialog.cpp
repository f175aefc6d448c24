/*
 * Asks the manager to confirm a reset of all tables in a fixed-size dialog: two bullet lines say
 * what the reset clears, a question follows, and Yes accepts while No rejects. Execute runs it
 * modally and turns its result into a ResetAllAnswer, so any close other than Yes counts as No.
 */
#include "console/ResetAllDialog.h"

#include "ui/ComponentStyles.h"
#include "ui/Fonts.h"
#include "ui/RoundedButton.h"
#include "ui/TitleInside.h"

#include <QLabel>
#include <QPainter>

namespace console {
namespace {

constexpr int kWidth = 321;
constexpr int kHeight = 200;

// A line of what the reset does, after a small white circle.
class BulletLine : public QLabel {
public:
    BulletLine(const QString& text, QWidget* parent) : QLabel(text, parent) { setIndent(24); }

protected:
    // The text is painted first, then a circle of radius 4 at x 8, centred on the label's height;
    // it ends at x 12, inside the 24-pixel indent, so it never covers the text.
    void paintEvent(QPaintEvent* event) override {
        QLabel::paintEvent(event);
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setBrush(Qt::white);
        painter.setPen(Qt::NoPen);
        painter.drawEllipse(QPointF(8, height() / 2.0), 4, 4);
    }
};

} // namespace

ResetAllDialog::ResetAllDialog(QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
    setWindowTitle(QStringLiteral("Confirmation"));
    ui::SetTag(this, 1);
    setFixedSize(kWidth, kHeight);
    const auto line = [this](QLabel* label, int top) {
        ui::SetTag(label, 3);
        label->setFont(ui::ArialFont(19, true));
        // Each line starts at x 24 and is 321 - 40 = 281 wide, ending 16 pixels short of the right
        // edge.
        label->setGeometry(24, top, kWidth - 40, 26);
    };
    line(new BulletLine(QStringLiteral("Clear all guests"), this), 16);
    line(new BulletLine(QStringLiteral("Clear all past holds"), this), 46);
    line(new QLabel(QStringLiteral("Do you want to continue?"), this), 88);

    sbOK = new ui::RoundedButton(QStringLiteral("Yes"), this);
    sbCancel = new ui::RoundedButton(QStringLiteral("No"), this);
    for (ui::RoundedButton* button : {sbOK, sbCancel})
        button->setFont(ui::ArialFont(19, true));
    sbOK->setGeometry(40, kHeight - 66, 110, 52);
    sbCancel->setGeometry(kWidth - 150, kHeight - 66, 110, 52);
    connect(sbOK, &QAbstractButton::clicked, this, &QDialog::accept);
    connect(sbCancel, &QAbstractButton::clicked, this, &QDialog::reject);
    ui::AddTitleStrip(this);
    ui::SetComponentStyles(this);
}

ResetAllAnswer ResetAllDialog::Execute(QWidget* owner) {
    ResetAllDialog dialog(owner);
    return dialog.exec() == QDialog::Accepted ? ResetAllAnswer::Yes : ResetAllAnswer::No;
}

} // namespace console
