#pragma once

#include "app/dmOVTMain.h"
#include "db/RowWriter.h"
#include "support/BigMessageRecorder.h"
#include "support/DbFixture.h"

#include <memory>

namespace testsupport {

// A data module over a small Staff, Groups and Permissions set-up: an administrator (PIN 1234), a host
// who may not leave the program (1111), a former employee (3333) and a member whose card number is her
// PIN (12345678).
class StaffTest : public DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        if (IsSkipped())
            return;
        struct Member {
            const char* code;
            const char* first;
            const char* last;
            const char* password;
            int group;
            const char* status;
        };
        const Member staff[] = {
            {"100", "Ann", "Admin", "1234", 1, "Full Time"},
            {"200", "Bob", "Host", "1111", 2, "Full Time"},
            {"300", "Cal", "Gone", "3333", 2, "Former Employee"},
            {"400", "Dee", "Card", "12345678", 2, "Part Time"},
        };
        for (const Member& m : staff)
            db::insertRow(conn(), QStringLiteral("Staff"),
                          {{QStringLiteral("Code"), QString::fromLatin1(m.code)},
                           {QStringLiteral("First Name"), QString::fromLatin1(m.first)},
                           {QStringLiteral("Last Name"), QString::fromLatin1(m.last)},
                           {QStringLiteral("Password"), QString::fromLatin1(m.password)},
                           {QStringLiteral("Security Group"), m.group},
                           {QStringLiteral("Status"), QString::fromLatin1(m.status)}});
        for (int group : {1, 2})
            db::insertRow(conn(), QStringLiteral("Groups"), {{QStringLiteral("Number"), group}});
        db::insertRow(conn(), QStringLiteral("Permissions"),
                      {{QStringLiteral("Group Number"), 2}, {QStringLiteral("Operation"), 11}});
        dm = std::make_unique<app::TDataModuleMain>(app::StationCommandLine{});
        dm->UseConnection(openAnother());
        app::DataModuleMain = dm.get();
    }

    void TearDown() override {
        dm.reset();
        DbTest::TearDown();
    }

    std::unique_ptr<app::TDataModuleMain> dm;
    testsupport::BigMessageRecorder bigMessages;
};

} // namespace testsupport
