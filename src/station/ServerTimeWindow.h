#pragma once

#include <QLabel>
#include <QTimer>
#include <QWidget>

namespace core {
class ServerClock;
}

namespace station {

// The station's window until the main menu stands: the data server's name, date and time.
class ServerTimeWindow : public QWidget {
    Q_OBJECT
public:
    ServerTimeWindow(core::ServerClock& clock, const QString& serverName, const QString& databaseName,
                     QWidget* parent = nullptr);

    void UpdateDateTime();

private:
    core::ServerClock& m_clock;
    QLabel* labDate;
    QLabel* labTime;
    QTimer* TimerUpdateTime;
};

} // namespace station
