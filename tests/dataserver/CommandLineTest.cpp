/*
 * Tests dataserver::CommandLine::parse, which turns the server's arguments into a request (Help,
 * Version, Error or Run), an error text, and the options of the init, load or serve command. The
 * local parse helper adds the program name and splits one string on spaces, so each case fits on
 * one line. The first test runs a table of lines against the expected request and exact message.
 * The second checks the values stored in each command's fields.
 */
#include "dataserver/CommandLine.h"

#include <gtest/gtest.h>

using dataserver::CommandLine;

namespace {

// SkipEmptyParts makes "" parse as the program name alone, the no-command case, and means no test
// value may contain a space.
CommandLine parse(const char* line) {
    return CommandLine::parse(QStringList{QStringLiteral("ovt-dataserver")} +
                              QString::fromLatin1(line).split(QLatin1Char(' '), Qt::SkipEmptyParts));
}

} // namespace

TEST(DataServerCommandLine, RequestsAndErrors) {
    struct Case {
        const char* line;
        CommandLine::Request request;
        const char* error;
    };
    using R = CommandLine::Request;
    // --help wins even after a valid command. Options are checked per command: --name is fine for
    // serve but refused for init. Exactly one of --data-folder and --pg is needed, and 70000 is
    // above the largest port, 65535. Run cases expect an empty error, and load accepts its FILE
    // before the options.
    const Case cases[] = {
        {"--help", R::Help, ""},
        {"serve --pg x --help", R::Help, ""},
        {"--version", R::Version, ""},
        {"", R::Error, "a command is needed: init, load or serve"},
        {"start --pg x", R::Error, "unknown command \"start\""},
        {"init --pg x --bogus", R::Error, "unknown option \"--bogus\" for init"},
        {"init --pg x --name N", R::Error, "unknown option \"--name\" for init"},
        {"serve --pg x --user-password p", R::Error, "unknown option \"--user-password\" for serve"},
        {"init --pg", R::Error, "--pg needs a value"},
        {"init", R::Error, "give either --data-folder or --pg"},
        {"init --pg x --data-folder d", R::Error, "give either --data-folder or --pg"},
        {"load --pg x", R::Error, "load needs the FILE to load"},
        {"init --pg x extra", R::Error, "unexpected argument \"extra\""},
        {"serve --pg x --port 70000", R::Error, "--port: \"70000\" is not a port number"},
        {"serve --pg x --listen here", R::Error, "--listen: \"here\" is not an address"},
        {"serve --data-folder d", R::Error,
         "serve works with --pg only: a station on embedded databases opens them with its own --data-folder, "
         "not "
         "over the network"},
        {"init --data-folder d --sample", R::Run, ""},
        {"load f.json --pg x --database Y", R::Run, ""},
    };
    for (const Case& c : cases) {
        const CommandLine parsed = parse(c.line);
        // Streaming the line names the failing case, since every case shares one test.
        EXPECT_EQ(parsed.request, c.request) << c.line;
        EXPECT_EQ(parsed.error, QString::fromLatin1(c.error)) << c.line;
    }
}

TEST(DataServerCommandLine, OptionsOfEachCommand) {
    const CommandLine serve = parse("serve --pg host=h --name Main --main-port 5432 --admin-port 5433 "
                                    "--server-version 9.1 --listen 127.0.0.1 --port 0 --reply-port 7000");
    ASSERT_EQ(serve.request, CommandLine::Request::Run) << serve.error.toStdString();
    EXPECT_EQ(serve.pg, QStringLiteral("host=h"));
    EXPECT_EQ(serve.responder.name, QStringLiteral("Main"));
    EXPECT_EQ(serve.responder.mainPort, 5432);
    EXPECT_EQ(serve.responder.adminPort, 5433);
    EXPECT_EQ(serve.responder.version, QStringLiteral("9.1"));
    EXPECT_EQ(serve.responder.listenAddress, QHostAddress(QHostAddress::LocalHost));
    // Port 0 is accepted, so the lower bound of the port range includes zero.
    EXPECT_EQ(serve.responder.port, 0);
    EXPECT_EQ(serve.responder.replyPort, 7000);

    // Both variables are cleared so that the expectations below do not depend on the environment
    // the tests run in.
    qunsetenv("OVT_USER_PASSWORD");
    qunsetenv("OVT_SYSTEM_PASSWORD");
    const CommandLine init = parse("init --pg x --sample --system-password s");
    EXPECT_TRUE(init.sample);
    EXPECT_FALSE(init.userPassword.has_value()); // not asked for: an existing role keeps its password
    EXPECT_EQ(init.systemPassword, QStringLiteral("s"));

    const CommandLine load = parse("load r.json --data-folder d");
    EXPECT_EQ(load.file, QStringLiteral("r.json"));
    EXPECT_EQ(load.dataFolder, QStringLiteral("d"));
    // With no --database given, load falls back to "OVT Data".
    EXPECT_EQ(load.database, QStringLiteral("OVT Data"));
}
