/*
 * Runs an automated start-up probe when OVT_STARTUP_PROBE is set. By default it waits for the main
 * menu's first paint, prints a line to stdout and ends the program. With the value floorplan and
 * an opener given, it opens the floor plan instead. After that screen's first paint, it reports
 * resident and peak memory from /proc/self/status, closes the screen and ends. Each FirstPaint
 * filters all application events and deletes itself after firing once.
 */
#include "station/StartUpProbe.h"

#include "station/MainMenu.h"

#include <QApplication>
#include <QFile>
#include <QTimer>
#include <QWidget>
#include <cstdio>

namespace station {
namespace {

// Runs `then` once, right after the first paint in a window of the class has reached the screen.
class FirstPaint : public QObject {
public:
    FirstPaint(const char* className, std::function<void()> then)
        : m_className(className), m_then(std::move(then)) {
        // An application-wide filter sees the paints of every widget, including widgets that do
        // not exist yet.
        qApp->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // A paint in any widget of a matching window counts, so a child's paint also fires it.
        if (event->type() == QEvent::Paint && watched->isWidgetType() &&
            static_cast<QWidget*>(watched)->window()->inherits(m_className)) {
            qApp->removeEventFilter(this);
            // A zero timer defers `then` until the current paint event has finished instead of
            // running inside it.
            QTimer::singleShot(0, qApp, m_then);
            // deleteLater is used because deleting the object directly would destroy it while its
            // own eventFilter is still running.
            deleteLater();
        }
        // The event is never consumed, so the paint itself goes through.
        return false;
    }

private:
    const char* m_className;
    std::function<void()> m_then;
};

void say(const QString& line) {
    std::fputs(qPrintable(line + QLatin1Char('\n')), stdout);
    // Each line is flushed at once, so a process reading the output gets it even if the program
    // ends right after.
    std::fflush(stdout);
}

// "VmRSS" or "VmHWM" of this process in KiB.
QString memoryLine(const QByteArray& status, const char* key) {
    // Example: the line "VmRSS:\t  5000 kB" with the key "VmRSS:" skips the key and one more
    // character; trimmed and split at spaces, it gives "5000". A missing key gives "?".
    for (const QByteArray& line : status.split('\n'))
        if (line.startsWith(key))
            return QString::fromLatin1(line.mid(int(qstrlen(key)) + 1).trimmed().split(' ').value(0));
    return QStringLiteral("?");
}

} // namespace

void WatchStartUp(MainMenu& menu, const std::function<void(QWidget* owner)>& openFloorPlan) {
    const QByteArray probe = qgetenv("OVT_STARTUP_PROBE");
    // An unset or empty variable means no probe, and the menu works normally.
    if (probe.isEmpty())
        return;
    // Any other non-empty value, or floorplan without an opener, probes the main menu alone.
    const bool floorPlan = probe == "floorplan" && openFloorPlan;
    // menu is captured by reference, so it must outlive its first paint.
    new FirstPaint("station::MainMenu", [&menu, floorPlan, openFloorPlan] {
        if (!floorPlan) {
            say(QStringLiteral("main menu shown"));
            menu.EndProgram();
            return;
        }
        // Stopping the sign-in timer keeps the PIN pad from opening during the probe.
        menu.TimerLogin->stop();
        new FirstPaint("floorplan::FloorPlanScreen", [] {
            QFile status(QStringLiteral("/proc/self/status"));
            const QByteArray text = status.open(QIODevice::ReadOnly) ? status.readAll() : QByteArray();
            say(QStringLiteral("floor plan shown, resident KiB %1, peak KiB %2")
                    .arg(memoryLine(text, "VmRSS:"), memoryLine(text, "VmHWM:")));
            // When the floor plan runs as the active modal widget, closing it lets openFloorPlan
            // return, so EndProgram follows.
            if (QWidget* screen = QApplication::activeModalWidget())
                screen->close();
        });
        openFloorPlan(&menu);
        menu.EndProgram();
    });
}

} // namespace station
