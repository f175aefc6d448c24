#include "touch/SimulatedFingerprintReader.h"
#include "core/WallClock.h"
#include "dataserver/RestaurantLoader.h"
#include "support/BigMessageRecorder.h"
#include "support/DbFixture.h"
#include "support/StationData.h"
#include "touch/FakeFingerprintReader.h"
#include "touch/Numberpad.h"
#include "touch/NumberpadRules.h"

#include <QLabel>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using namespace touch;

// The sample restaurant's staff at a sign-in pad, with the simulated reader worked by the command
// ovt-fingerprint as a person would.
class SimulatedFingerprintReaderTest : public testsupport::DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        if (IsSkipped())
            return;
        dataserver::loadRestaurant(conn(), dataserver::sampleRestaurantJson(), core::wallClockNow());
        station = std::make_unique<testsupport::StationData>(openAnother());
        reader = std::make_unique<SimulatedFingerprintReader>(folder.filePath(QStringLiteral("reader")));
        ASSERT_TRUE(reader->Listen()) << reader->ListenError().toStdString();
        SetFingerprintReader(reader.get());
    }
    void TearDown() override {
        SetFingerprintReader(nullptr);
        reader.reset();
        station.reset();
        DbTest::TearDown();
    }

    // Runs the command against this reader; its exit code and what it said.
    std::pair<int, QString> command(QStringList arguments) {
        arguments << QStringLiteral("--reader") << folder.filePath(QStringLiteral("reader"));
        QProcess process;
        QSignalSpy finished(&process, &QProcess::finished);
        process.start(QStringLiteral(OVT_FINGERPRINT_PROGRAM), arguments);
        // The reader answers from this thread's events: wait by running them.
        EXPECT_TRUE(finished.wait(10000)) << arguments.join(QLatin1Char(' ')).toStdString();
        QCoreApplication::processEvents();
        return {process.exitCode(),
                QString::fromLocal8Bit(process.readAllStandardOutput() + process.readAllStandardError())};
    }

    QTemporaryDir folder;
    std::unique_ptr<testsupport::StationData> station;
    std::unique_ptr<SimulatedFingerprintReader> reader;
    testsupport::BigMessageRecorder bigMessages;
};

TEST_P(SimulatedFingerprintReaderTest, SignsSampleStaffInFromThePad) {
    // No pad waits yet.
    auto [code, said] = command({QStringLiteral("press"), QStringLiteral("emma")});
    EXPECT_EQ(code, 1);
    EXPECT_TRUE(said.contains(QStringLiteral("no sign-in pad is waiting"))) << said.toStdString();

    Numberpad pad;
    ASSERT_TRUE(pad.SetUp(0, QStringLiteral("Enter PIN"), kSignInMode, true));
    pad.show();
    EXPECT_FALSE(pad.labFingerprintMessage->isHidden());

    std::tie(code, said) =
        command({QStringLiteral("press"), QStringLiteral("emma"), QStringLiteral("--poor")});
    EXPECT_EQ(code, 0) << said.toStdString();
    EXPECT_TRUE(QTest::qWaitFor([&] {
        return pad.labFingerprintMessage->text() ==
               QStringLiteral("Quality of the fingerprint sample was poor. Try again.");
    }));

    // Ryan is a former employee: his finger is known, the sign-in refuses him.
    command({QStringLiteral("press"), QStringLiteral("ryan")});
    EXPECT_TRUE(QTest::qWaitFor([&] { return !bigMessages.texts.isEmpty(); }));
    EXPECT_EQ(bigMessages.texts.value(0), QStringLiteral("Access Denied"));

    command({QStringLiteral("unplug")});
    EXPECT_TRUE(QTest::qWaitFor([&] {
        return pad.labFingerprintMessage->text() == QStringLiteral("Fingerprint scanning is not active!");
    }));
    std::tie(code, said) = command({QStringLiteral("press"), QStringLiteral("emma")});
    EXPECT_EQ(code, 1);
    EXPECT_TRUE(said.contains(QStringLiteral("unplugged"))) << said.toStdString();
    command({QStringLiteral("plug")});

    command({QStringLiteral("press"), QStringLiteral("emma")});
    EXPECT_TRUE(QTest::qWaitFor([&] { return !pad.isVisible(); }));
    EXPECT_EQ(station->dataModule().UserID(), QStringLiteral("101"));
    EXPECT_EQ(station->dataModule().UserName(), QStringLiteral("Emma Lopez"));
}

OVT_INSTANTIATE_ENGINES(SimulatedFingerprintReaderTest);

// A socket left behind by a station that ended without closing it is taken over; one that a running
// reader holds is not.
TEST(SimulatedFingerprintReader, TakesOverOnlyAnAbandonedSocket) {
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("reader"));
    QFile leftBehind(path);
    ASSERT_TRUE(leftBehind.open(QIODevice::WriteOnly));
    leftBehind.close();

    SimulatedFingerprintReader first(path);
    EXPECT_TRUE(first.Listen()) << first.ListenError().toStdString();
    SimulatedFingerprintReader second(path);
    EXPECT_FALSE(second.Listen());
    EXPECT_FALSE(second.StartCapture({}));
}
