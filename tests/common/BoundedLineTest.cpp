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

// Nothing a peer sent can start a log line of its own, move the cursor or hide itself: control, line-breaking
// and formatting characters show escaped, and a backslash doubles so that no escape can be faked.
TEST(BoundedLineTest, ControlCharactersAreShownEscapedInTheLog) {
    const std::vector<std::pair<QByteArray, QByteArray>> cases = {
        {"lock 9\rStation 127.0.0.1:1 connected", "lock 9\\rStation 127.0.0.1:1 connected"},
        {"a\nb\tc", "a\\nb\\tc"},
        {"\x1b[2J\x1b]0;title\x07", "\\x1b[2J\\x1b]0;title\\x07"},
        {QByteArray("nul\0del\x7f", 8), "nul\\x00del\\x7f"},
        {"c1 \xc2\x9b[31m", "c1 \\x9b[31m"},                                // U+009B, a terminal's CSI
        {"\xe2\x80\xa8line \xe2\x80\xaeright", "\\u2028line \\u202eright"}, // line separator, RLO
        {"back\\slash \\r", "back\\\\slash \\\\r"},
        {"Zo\xc3\xab \xe2\x82\xac 10", "Zo\xc3\xab \xe2\x82\xac 10"}, // printable text stays as it is
    };
    for (const auto& [sent, logged] : cases)
        EXPECT_EQ(CutForLog(sent), logged) << sent.toStdString();
    // The cut comes first: a long line of line feeds is a short piece of escapes.
    EXPECT_EQ(CutForLog(QByteArray(1000, '\n'), 4), "\\n\\n\\n\\n... (1000 bytes)");
}

} // namespace
