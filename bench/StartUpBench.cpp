// The station's start on the sample restaurant (embedded databases), measured from starting the process to
// the main menu painted, and its resident memory once the floor plan has been painted on a 1920x1080
// screen. The station is started as a program of its own each time, on an offscreen screen of that size,
// with OVT_STARTUP_PROBE asking it to say when (station/StartUpProbe.h).
// Targets: start to main menu under 100 ms; resident memory with the floor plan shown under 80 MB.
#include "core/WallClock.h"
#include "dataserver/Provisioning.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

// A home of its own with the sample restaurant in a data folder, and a screen of 1920x1080.
class StationPlace {
public:
    StationPlace() {
        QDir root(m_root.path());
        root.mkpath(QStringLiteral("home"));
        root.mkpath(QStringLiteral("run"));
        QFile(root.filePath(QStringLiteral("run")))
            .setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        m_dataFolder = root.filePath(QStringLiteral("data"));
        root.mkpath(m_dataFolder);
        dataserver::InitOptions options;
        options.sample = true;
        dataserver::initDataFolder(m_dataFolder, options, core::wallClockNow());
        QFile screen(root.filePath(QStringLiteral("screen.json")));
        if (screen.open(QIODevice::WriteOnly))
            screen.write(R"({"screens": [{"name": "station", "x": 0, "y": 0, "width": 1920, "height": 1080,)"
                         R"( "logicalDpi": 96}]})");
    }

    // Starts the station asking for the probe, and waits for its line; empty after a failure (`why` says).
    QString startAndWait(const QByteArray& probe, double& ms, QString& why) {
        QProcess station;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        const QDir root(m_root.path());
        environment.insert(QStringLiteral("HOME"), root.filePath(QStringLiteral("home")));
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), root.filePath(QStringLiteral("run")));
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"),
                           QStringLiteral("offscreen:configfile=") +
                               root.filePath(QStringLiteral("screen.json")));
        environment.insert(QStringLiteral("OVT_STARTUP_PROBE"), QString::fromLatin1(probe));
        station.setProcessEnvironment(environment);
        const QString program =
            QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("station"));
        QElapsedTimer timer;
        timer.start();
        station.start(program, {QStringLiteral("sample"), QStringLiteral("--data-folder"), m_dataFolder});
        QByteArray line;
        while (!line.endsWith('\n') && station.waitForReadyRead(10000))
            line += station.readAllStandardOutput();
        ms = double(timer.nsecsElapsed()) / 1e6;
        if (!station.waitForFinished(10000))
            station.kill();
        if (!line.endsWith('\n')) {
            why = QStringLiteral("the station said nothing: ") +
                  QString::fromLocal8Bit(station.readAllStandardError());
            return {};
        }
        return QString::fromLatin1(line.trimmed());
    }

private:
    QTemporaryDir m_root;
    QString m_dataFolder;
};

StationPlace& place() {
    static StationPlace place;
    return place;
}

void StartToMainMenu(benchmark::State& state) {
    for (auto _ : state) {
        double ms = 0;
        QString why;
        if (place().startAndWait("menu", ms, why) != QStringLiteral("main menu shown")) {
            state.SkipWithError(qPrintable(why));
            return;
        }
        state.SetIterationTime(ms / 1000);
    }
}

void FloorPlanShownMemory(benchmark::State& state) {
    double residentKiB = 0;
    double peakKiB = 0;
    for (auto _ : state) {
        double ms = 0;
        QString why;
        const QString line = place().startAndWait("floorplan", ms, why);
        const QRegularExpressionMatch m =
            QRegularExpression(QStringLiteral("resident KiB (\\d+), peak KiB (\\d+)")).match(line);
        if (!m.hasMatch()) {
            state.SkipWithError(qPrintable(why.isEmpty() ? line : why));
            return;
        }
        residentKiB += m.captured(1).toDouble();
        peakKiB += m.captured(2).toDouble();
        state.SetIterationTime(ms / 1000);
    }
    const double n = double(state.iterations());
    state.counters["resident_MB"] = residentKiB / n / 1024;
    state.counters["peak_MB"] = peakKiB / n / 1024;
}

} // namespace

BENCHMARK(StartToMainMenu)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(FloorPlanShownMemory)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
