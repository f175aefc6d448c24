#include "common/BoundedLine.h"

#include <QBuffer>
#include <gtest/gtest.h>

using namespace standin;

namespace {

struct LineCase {
    QByteArray Received;
    qsizetype MaxBytes;
    LineTaken Result;
    QByteArray Line;
    QByteArray Left; // what stays for the next read
};

TEST(BoundedLineTest, LinesAreTakenUpToTheirLimit) {
    const QByteArray ten(10, 'x');
    const std::vector<LineCase> cases = {
        {"lock 1\r\nunlock 1\r\n", 80, LineTaken::Line, "lock 1", "unlock 1\r\n"},
        {"lock 1\n", 80, LineTaken::Line, "lock 1", ""},
        {"a\r\r\n", 80, LineTaken::Line, "a\r", ""},
        {"\r\n", 80, LineTaken::Line, "", ""},
        {"lock", 80, LineTaken::None, "", "lock"},
        {ten.left(9) + "\n", 10, LineTaken::Line, ten.left(9), ""}, // the end counts
        {ten + "\n", 10, LineTaken::TooLong, "", ten + "\n"},
        {ten, 10, LineTaken::TooLong, "", ten},
        {ten.left(9), 10, LineTaken::None, "", ten.left(9)},
    };
    for (const LineCase& c : cases) {
        SCOPED_TRACE(c.Received.toStdString());
        QByteArray received = c.Received;
        QBuffer device(&received);
        device.open(QIODevice::ReadOnly);
        QByteArray line;
        EXPECT_EQ(TakeLine(device, c.MaxBytes, line), c.Result);
        EXPECT_EQ(line, c.Line);
        EXPECT_EQ(device.readAll(), c.Left);
    }
}

TEST(BoundedLineTest, ALongLineIsCutForTheLog) {
    EXPECT_EQ(CutForLog("lock 1"), QByteArray("lock 1"));
    EXPECT_EQ(CutForLog(QByteArray(80, 'x')), QByteArray(80, 'x'));
    EXPECT_EQ(CutForLog(QByteArray(10'000'000, 'x')), QByteArray(80, 'x') + "... (10000000 bytes)");
}

} // namespace
