/*
 * Shows a window with a heading, the server and database names and the server's date and time,
 * plus a Close button. A timer re-reads core::ServerClock every 30 seconds.
 */
#include "station/ServerTimeWindow.h"

#include "core/ServerClock.h"

#include <QLocale>
#include <QPushButton>
#include <QVBoxLayout>

namespace station {

ServerTimeWindow::ServerTimeWindow(core::ServerClock& clock, const QString& serverName,
                                   const QString& databaseName, QWidget* parent)
    : QWidget(parent), m_clock(clock), labDate(new QLabel(this)), labTime(new QLabel(this)),
      TimerUpdateTime(new QTimer(this)) {
    setWindowTitle(QStringLiteral("OVT Ridod Irazeruzez"));
    auto* layout = new QVBoxLayout(this);
    auto* heading = new QLabel(QStringLiteral("Table and Guest Management"), this);
    QFont headingFont = heading->font();
    headingFont.setPointSize(20);
    headingFont.setBold(true);
    heading->setFont(headingFont);
    layout->addWidget(heading, 0, Qt::AlignHCenter);
    layout->addWidget(
        new QLabel(QStringLiteral("Connected to %1, database \"%2\"").arg(serverName, databaseName), this), 0,
        Qt::AlignHCenter);
    QFont clockFont = labDate->font();
    clockFont.setPointSize(16);
    labDate->setFont(clockFont);
    labTime->setFont(clockFont);
    layout->addWidget(labDate, 0, Qt::AlignHCenter);
    layout->addWidget(labTime, 0, Qt::AlignHCenter);
    auto* btnClose = new QPushButton(QStringLiteral("Close"), this);
    btnClose->setObjectName(QStringLiteral("btnClose"));
    connect(btnClose, &QPushButton::clicked, this, &QWidget::close);
    layout->addWidget(btnClose, 0, Qt::AlignHCenter);
    resize(640, 360);

    TimerUpdateTime->setInterval(30000);
    connect(TimerUpdateTime, &QTimer::timeout, this, &ServerTimeWindow::UpdateDateTime);
    TimerUpdateTime->start();
    // Fills the labels at once; otherwise they would stay empty until the first 30-second tick.
    UpdateDateTime();
}

void ServerTimeWindow::UpdateDateTime() {
    // One reading for both labels: two could straddle midnight.
    const QDateTime now = m_clock.serverNow();
    // A default-constructed QLocale follows the application's default locale, so day and month
    // names appear in that language.
    const QLocale locale;
    labDate->setText(locale.toString(now.date(), QStringLiteral("dddd, MMMM d, yyyy")));
    labTime->setText(locale.toString(now.time(), QLocale::ShortFormat));
}

} // namespace station
