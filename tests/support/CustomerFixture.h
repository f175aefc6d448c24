/*
 * Builds a four-customer file for each engine's test database. SetUp sets US phone formats and the
 * default area code, opens the Customers and CallerIdLines objects on the test's connection, then
 * writes each customer through AddCustomer. Tests reach those objects through customers() and
 * lines(), which work only once SetUp has got past the base setup. Codes and numbersOf turn
 * results into string lists for comparing. C2 and C4 share one number, so a lookup by that number
 * can find two customers.
 */
#pragma once

#include "data/CallerIdLines.h"
#include "data/Customers.h"
#include "db/RowWriter.h"
#include "services/LocaleFormats.h"
#include "services/PhoneFields.h"
#include "support/DbFixture.h"
#include "support/FakeClock.h"
#include "support/QtPrinters.h"

#include <optional>

namespace customertest {

// A small customer file on the engine of the test, US phone formats with the area code 555:
//   C1 Matthew O'Brien   (555) 481-6753, (555) 950-2654
//   C2 Zoë Rossi         (555) 210-1234
//   C3 Lakeside 100% Dental_Care (contact Helen Ward)  (312) 555-0101, (555) 370-2040, (555) 839-7941
//   C4 Robert Anderson   (555) 210-1234 (the number Zoë has too)
class CustomerTest : public testsupport::DbTest {
protected:
    void SetUp() override {
        testsupport::DbTest::SetUp();
        // A skipped engine or a failed base setup leaves no connection. The customer file is then
        // not written, and customersOf and linesOf stay empty.
        if (HasFailure() || IsSkipped())
            return;
        // These settings are process-wide, so each test sets them again instead of relying on what
        // an earlier test left behind.
        services::SetMyInternationalFormats(QLocale(QLocale::English, QLocale::UnitedStates));
        services::gsDefaultAreaCode = QStringLiteral("555");
        // The objects are built here, once the connection exists. Before this point, customers()
        // and lines() would dereference an empty optional.
        customersOf.emplace(conn());
        linesOf.emplace(conn());
        AddCustomer(QStringLiteral("C1"), QStringLiteral("Matthew O'Brien"), QStringLiteral("4 Meadow Court"),
                    {QStringLiteral("(555) 950-2654"), QStringLiteral("(555) 481-6753")},
                    QStringLiteral("matthew.obrien@mail.example"));
        AddCustomer(QStringLiteral("C2"), QStringLiteral("Zoë Rossi"), QStringLiteral("2180 Willow Way"),
                    {QStringLiteral("(555) 210-1234")});
        AddCustomer(QStringLiteral("C3"), QStringLiteral("Lakeside 100% Dental_Care"),
                    QStringLiteral("500 Commerce Parkway"),
                    {QStringLiteral("(555) 839-7941"), QStringLiteral("(555) 370-2040"),
                     QStringLiteral("(312) 555-0101")},
                    QStringLiteral("front_desk@lakeside.example"), QStringLiteral("Helen Ward"));
        AddCustomer(QStringLiteral("C4"), QStringLiteral("Robert Anderson"),
                    QStringLiteral("14 Maple Avenue"), {QStringLiteral("(555) 210-1234")});
    }

    void AddCustomer(const QString& code, const QString& name, const QString& street,
                     const QStringList& numbers, const QString& email = {}, const QString& contact = {}) {
        // One Customer row comes first, then one CustomerPhones row per number, inserted in the
        // list's order. Email and contact are stored on every phone row rather than on the
        // customer, so each of C3's three rows carries the same email and contact.
        db::insertRow(conn(), QStringLiteral("Customer"),
                      {{QStringLiteral("Code"), code},
                       {QStringLiteral("Name"), name},
                       {QStringLiteral("Street 1"), street}});
        // An empty list leaves a customer with no phone rows.
        for (const QString& number : numbers)
            db::insertRow(conn(), QStringLiteral("CustomerPhones"),
                          {{QStringLiteral("Number"), number},
                           {QStringLiteral("Customer Code"), code},
                           {QStringLiteral("Description"), QStringLiteral("Home")},
                           {QStringLiteral("Type"), QStringLiteral("Home")},
                           {QStringLiteral("Email"), email},
                           {QStringLiteral("Contact"), contact}});
    }

    // The codes of the rows, in the order found.
    static QStringList Codes(const std::vector<data::CustomerPhoneRow>& rows) {
        // Order follows the rows as given; nothing is sorted here.
        QStringList codes;
        for (const data::CustomerPhoneRow& row : rows)
            codes << row.code;
        return codes;
    }

    // The customer's numbers as stored, in the order they were added.
    QStringList numbersOf(const QString& code) {
        QStringList numbers;
        for (const data::CustomerPhone& phone : customers().phonesOf(code))
            numbers << phone.number;
        return numbers;
    }

    // Both accessors dereference the optionals, so they are valid only after SetUp has emplaced
    // them.
    data::Customers& customers() { return *customersOf; }
    data::CallerIdLines& lines() { return *linesOf; }

    testsupport::FakeClock clock;
    std::optional<data::Customers> customersOf;
    std::optional<data::CallerIdLines> linesOf;
};

} // namespace customertest
