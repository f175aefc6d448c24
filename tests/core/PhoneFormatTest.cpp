/*
 * Checks keepOnlyDigits, which strips non-digits from the leading characters of a string. It also
 * checks formatPhone, which lays out a number in layout 0 to 3 and, in layout 0, fills in or
 * learns an area code passed by reference. Numbers a layout cannot place whole come back cleaned
 * or unchanged.
 */
#include "core/PhoneFormat.h"
#include "support/QtPrinters.h"

#include <gtest/gtest.h>

TEST(PhoneFormat, KeepOnlyDigitsCleansTheFirstCharacters) {
    // The count is how many leading characters are cleaned; zero, a negative count or a count past
    // the end cleans the whole string.
    EXPECT_EQ(core::keepOnlyDigits(QStringLiteral("(555) 123-4567"), 0), QStringLiteral("5551234567"));
    EXPECT_EQ(core::keepOnlyDigits(QStringLiteral("(555) 123-4567"), -3), QStringLiteral("5551234567"));
    EXPECT_EQ(core::keepOnlyDigits(QStringLiteral("(555) 123-4567"), 99), QStringLiteral("5551234567"));
    // With 10, only "(555) 123-" is cleaned to 555123, and the rest, 45-67, is kept as it stands.
    EXPECT_EQ(core::keepOnlyDigits(QStringLiteral("(555) 123-45-67"), 10), QStringLiteral("55512345-67"));
    EXPECT_EQ(core::keepOnlyDigits(QStringLiteral("a1-b2 c3"), 4), QStringLiteral("12 c3"));
    EXPECT_EQ(core::keepOnlyDigits(QString(), 0), QString());
}

TEST(PhoneFormat, LayoutTable) {
    struct Case {
        int layout;
        int longLength;
        const char* areaCode;
        const char* phone;
        const char* expected;
    };
    // In layout 0, seven digits take the area code, ten keep their own, and digits after the tenth
    // follow after a space. Eight or nine digits are only cleaned, and a letter leaves the input
    // untouched.
    const Case cases[] = {
        // North American
        {0, 10, "555", "1234567", "(555) 123-4567"},
        {0, 10, "555", "12345678", "12345678"}, // the layout would drop digits 8 and 9
        {0, 10, "555", "123456789", "123456789"},
        {0, 10, "555", "55555555", "55555555"}, // nor takes the area code for digits of its own
        {0, 10, "555", "555-12345", "55512345"},
        {0, 10, "555", "7778889999", "(777) 888-9999"}, // a full number keeps its own area code
        {0, 10, "555", "55512345679", "(555) 123-4567 9"},
        {0, 10, "555", "(555) 123-4567", "(555) 123-4567"},
        {0, 10, "555", "555-123-4567 x", "555-123-4567 x"}, // a letter: unchanged
        {0, 10, "555", "555CALL", "555CALL"},
        {0, 10, "555", "123456", "123456"},
        {0, 10, "555", "12-34", "1234"},
        {0, 10, "555", "", ""},
        {0, 10, "", "1234567", "() 123-4567"},
        // United Kingdom
        {1, 11, "", "02079460000", "02079 460000"},
        {1, 11, "", "0207 946 0000", "02079 460000"},
        {1, 11, "", "123", "123 "},
        {1, 11, "", "0207946000012-34", "02079 46000012-34"}, // only the first eleven characters are cleaned
        // Australian
        {2, 10, "", "0298765432", "(02)9876-5432"},
        {2, 10, "", "98765432", "9876-5432"},
        {2, 10, "", "123", "123-"},
        // Irish
        {3, 10, "", "0871234567", "(087)123-4567"},
        {3, 10, "", "011234567", "(01)123-4567"},
        {3, 10, "", "1234567", "123-4567"},
        {3, 10, "", "12", "12-"},
        // not a layout
        {7, 10, "555", "1234567", ""},
    };
    // Each case gets its own copy of the area code, so nothing one case learns reaches the next.
    for (const Case& c : cases) {
        QString areaCode = QString::fromLatin1(c.areaCode);
        EXPECT_EQ(core::formatPhone(QString::fromLatin1(c.phone), c.layout, c.longLength, areaCode),
                  QString::fromLatin1(c.expected))
            << "layout " << c.layout << " phone " << c.phone;
    }
}

TEST(PhoneFormat, FirstFullNorthAmericanNumberTeachesTheAreaCode) {
    // The area code starts empty: a seven-digit number prints with () and teaches nothing. The
    // first ten-digit number fills it in, and later ones leave it as it is.
    QString areaCode;
    EXPECT_EQ(core::formatPhone(QStringLiteral("1234567"), 0, 10, areaCode), QStringLiteral("() 123-4567"));
    EXPECT_TRUE(areaCode.isEmpty());
    EXPECT_EQ(core::formatPhone(QStringLiteral("4165550000"), 0, 10, areaCode),
              QStringLiteral("(416) 555-0000"));
    EXPECT_EQ(areaCode, QStringLiteral("416"));
    EXPECT_EQ(core::formatPhone(QStringLiteral("7778889999"), 0, 10, areaCode),
              QStringLiteral("(777) 888-9999"));
    EXPECT_EQ(areaCode, QStringLiteral("416"));
    EXPECT_EQ(core::formatPhone(QStringLiteral("1234567"), 0, 10, areaCode),
              QStringLiteral("(416) 123-4567"));
}
