#pragma once

#include "db/RowWriter.h"
#include "services/DataModule.h"
#include "support/BigMessageRecorder.h"
#include "support/DbFixture.h"

#include <initializer_list>
#include <memory>

namespace testsupport {

// A member of the staff, as a test writes the row.
struct StaffMember {
    const char* code;
    const char* first;
    const char* last;
    const char* password;
    int group;
    const char* status;
};

inline void addStaffMember(db::Connection& c, const StaffMember& m) {
    db::insertRow(c, QStringLiteral("Staff"),
                  {{QStringLiteral("Code"), QString::fromLatin1(m.code)},
                   {QStringLiteral("First Name"), QString::fromLatin1(m.first)},
                   {QStringLiteral("Last Name"), QString::fromLatin1(m.last)},
                   {QStringLiteral("Password"), QString::fromLatin1(m.password)},
                   {QStringLiteral("Security Group"), m.group},
                   {QStringLiteral("Status"), QString::fromLatin1(m.status)}});
}

inline void addSecurityGroups(db::Connection& c, std::initializer_list<int> groups) {
    for (int group : groups)
        db::insertRow(c, QStringLiteral("Groups"), {{QStringLiteral("Number"), group}});
}

// The group may not do the operation.
inline void refuse(db::Connection& c, int group, int operation) {
    db::insertRow(c, QStringLiteral("Permissions"),
                  {{QStringLiteral("Group Number"), group}, {QStringLiteral("Operation"), operation}});
}

// A data module over a small Staff, Groups and Permissions set-up: an administrator (PIN 1234), a host
// who may not leave the program (1111), a former employee (3333) and a member whose card number is her
// PIN (12345678).
class StaffTest : public DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        if (IsSkipped())
            return;
        const StaffMember staff[] = {
            {"100", "Ann", "Admin", "1234", 1, "Full Time"},
            {"200", "Bob", "Host", "1111", 2, "Full Time"},
            {"300", "Cal", "Gone", "3333", 2, "Former Employee"},
            {"400", "Dee", "Card", "12345678", 2, "Part Time"},
        };
        for (const StaffMember& m : staff)
            addStaffMember(conn(), m);
        addSecurityGroups(conn(), {1, 2});
        refuse(conn(), 2, 11);
        dm = std::make_unique<services::DataModule>(services::StationCommandLine{});
        dm->UseConnection(openAnother());
        services::DataModuleMain = dm.get();
    }

    void TearDown() override {
        dm.reset();
        DbTest::TearDown();
    }

    std::unique_ptr<services::DataModule> dm;
    testsupport::BigMessageRecorder bigMessages;
};

} // namespace testsupport
