/*
 * Starts each of four programs as a child process with a fixed argument list and checks its exit
 * code, the start of its standard output and a piece of its standard error. Help and version
 * requests are expected to exit 0 with text on stdout. Rejected command lines are expected to exit
 * 2, print nothing on stdout, and write to stderr a message that begins with the program's name.
 */
#include <QProcess>
#include <gtest/gtest.h>

// The programs answer on their command line before doing anything else.
TEST(CommandLines, HelpVersionAndUnknownOptions) {
    // An empty out demands an empty stdout. An empty err passes on any stderr, because every
    // string contains the empty string.
    struct Case {
        const char* program;
        QStringList args;
        int exitCode;
        const char* out; // the beginning of stdout
        const char* err; // part of stderr
    };
    // With the card server, --version after the command word still answers with the version and
    // exits 0. A port of 70000 lies past the largest TCP port, 65535, and is expected to be
    // rejected.
    const Case cases[] = {
        {OVT_STATION_PROGRAM, {"--help"}, 0, "Usage: station ", ""},
        {OVT_STATION_PROGRAM, {"--version"}, 0, "station ", ""},
        {OVT_STATION_PROGRAM, {"sample", "--bogus"}, 2, "", "station: unknown option \"--bogus\""},
        {OVT_STATION_PROGRAM, {"--server"}, 2, "", "station: --server needs a value"},
        {OVT_STATION_PROGRAM,
         {"--fingerprint-reader", "usb"},
         2,
         "",
         "station: --fingerprint-reader is none or simulated, not \"usb\""},
        {OVT_FINGERPRINT_PROGRAM, {"--help"}, 0, "Usage: ovt-fingerprint ", ""},
        {OVT_FINGERPRINT_PROGRAM, {"press"}, 2, "", "ovt-fingerprint: \"press\" is not understood"},
        {OVT_FINGERPRINT_PROGRAM, {"plug", "--bogus"}, 2, "", "ovt-fingerprint: unknown option \"--bogus\""},
        {OVT_DATASERVER_PROGRAM, {"--help"}, 0, "Usage:\n  ovt-dataserver ", ""},
        {OVT_DATASERVER_PROGRAM, {"--version"}, 0, "ovt-dataserver ", ""},
        {OVT_DATASERVER_PROGRAM,
         {"init", "--pg", "x", "--bogus"},
         2,
         "",
         "ovt-dataserver: unknown option \"--bogus\" for init"},
        {OVT_DATASERVER_PROGRAM,
         {"serve", "--data-folder", "d"},
         2,
         "",
         "ovt-dataserver: serve works with --pg only"},
        {OVT_CARDSERVER_PROGRAM, {"--help"}, 0, "Usage:\n  ovt-cardserver ", ""},
        {OVT_CARDSERVER_PROGRAM, {"swipe", "--version"}, 0, "ovt-cardserver ", ""},
        {OVT_CARDSERVER_PROGRAM, {"--bogus", "1"}, 2, "", "ovt-cardserver: \"--bogus\" is not understood"},
        {OVT_CARDSERVER_PROGRAM,
         {"--port", "70000"},
         2,
         "",
         "ovt-cardserver: \"--port\" is not understood, or its value"},
        {OVT_CARDSERVER_PROGRAM,
         {"swipe", ";1?", "--swipe-timeout", "5"},
         2,
         "",
         "ovt-cardserver: \"--swipe-timeout\" is not"},
        {OVT_CARDSERVER_PROGRAM, {"swipe"}, 2, "", "ovt-cardserver: swipe needs a TRACK"},
        {OVT_CARDSERVER_PROGRAM, {"refund"}, 2, "", "ovt-cardserver: \"refund\" is not understood"},
    };
    for (const Case& c : cases) {
        QProcess process;
        process.start(QString::fromLocal8Bit(c.program), c.args);
        // Each run gets at most ten seconds. A program that does not finish in time fails and ends
        // the whole test, because ASSERT returns from the test body.
        ASSERT_TRUE(process.waitForFinished(10000)) << c.program;
        // Program path and arguments, added to every failure message so that a failing case can be
        // told apart.
        const std::string what = std::string(c.program) + " " + c.args.join(QLatin1Char(' ')).toStdString();
        EXPECT_EQ(process.exitCode(), c.exitCode) << what;
        const QString out = QString::fromLocal8Bit(process.readAllStandardOutput());
        const QString err = QString::fromLocal8Bit(process.readAllStandardError());
        // The case's out text decides the check: when it has text, stdout must begin with it; when
        // it has none, stdout must be empty.
        if (*c.out)
            EXPECT_TRUE(out.startsWith(QString::fromLatin1(c.out))) << what << ": " << out.toStdString();
        else
            EXPECT_TRUE(out.isEmpty()) << what << ": " << out.toStdString();
        // A substring check, so extra text around the expected message is allowed.
        EXPECT_TRUE(err.contains(QString::fromLatin1(c.err))) << what << ": " << err.toStdString();
    }
}
