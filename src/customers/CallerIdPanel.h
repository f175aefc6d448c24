#pragma once

#include "customers/CallerIdClient.h"
#include "data/CallerIdLines.h"

#include <QWidget>
#include <array>
#include <functional>

class QLabel;
class QListWidget;
class QTimer;

namespace ui {
class RoundedButton;
}

namespace customers {

class CallerIdLineTile;
struct CallerIdEndpoint;

// The caller-ID panel of the customer lookup: up to eight lines of the caller-ID server with their callers,
// coloured by how long they ring and polled every 500 ms. A tap claims a ringing line for this station and
// puts its number into the lookup; the server is told on closing who answered.
class CallerIdPanel : public QWidget {
    Q_OBJECT
public:
    static constexpr int kLines = 8;
    static constexpr int kPollMs = 500;

    // setSearchPhone puts a line's digits (or nothing) into the lookup's number display.
    CallerIdPanel(QWidget* parent, data::CallerIdLines& lines,
                  std::function<void(const QString&)> setSearchPhone);

    // Connects to the server named by the options and starts the lines; false leaves the panel off with its
    // message. Never throws: without the server the lookup works on.
    bool Start(const QString& portText, const QString& address);

    int LockedLine() const { return m_lockedLine; }
    bool LinesOpen() const { return m_linesOpen; }
    // The held line's caller, when its row is there.
    QString HeldCallerName();

    // Tells the server who answered the held line while it is taken. Throws when the connection is lost.
    void TakeLine(const QString& userCode);
    void StopPolling();

    // What the panel's controls do.
    void TapLine(int line);
    void ClearLine();
    void UpdateCallLines();

    QLabel* labMessage;
    QLabel* labYellow;
    QLabel* labRed;
    QLabel* labClear;
    std::array<CallerIdLineTile*, kLines> Tiles;
    ui::RoundedButton* btnClearLine;
    QListWidget* lbLog;
    QTimer* TimerCallerID;

protected:
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    void Log(const QString& line);
    bool Greet(const CallerIdEndpoint& endpoint);
    void OpenLines();
    void LockCall(bool lock, int line, const data::CallerIdLine& row);
    void EnableClearLine(bool on);
    void ShowHeldLine();
    void TimerCallerIDTimer();
    // Runs a command to the server; when the server misbehaves the panel switches off.
    void Command(const std::function<void()>& command);
    void SwitchOff();

    data::CallerIdLines& m_lines;
    std::function<void(const QString&)> m_setSearchPhone;
    CallerIdClient m_client;
    bool m_linesOpen = false;
    int m_lockedLine = 0;
};

} // namespace customers
