/*
 * Checks the adapter helpers: the MAC text from MacAddr2Str, the tab-separated rows that
 * GetNetworkAdapterInfo builds from an adapter table source, and how GetCurrentIP picks the
 * address of a remembered adapter. It also checks the row format on this computer's real adapters.
 */
#include "discovery/NetworkAdapters.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

TEST(AdapterList, RowsMacTextAndErrorRow) {
    EXPECT_EQ(discovery::MacAddr2Str(QByteArray::fromHex("02fc0a0b0c0d")),
              QStringLiteral("02-FC-0A-0B-0C-0D"));
    // An empty address prints as six zero bytes. A ten-byte one gives 23 characters: 8 bytes of
    // two hex digits joined by 7 dashes.
    EXPECT_EQ(discovery::MacAddr2Str(QByteArray()), QStringLiteral("00-00-00-00-00-00"));
    EXPECT_EQ(discovery::MacAddr2Str(QByteArray::fromHex("0102030405060708090a")).size(),
              23); // at most 8 bytes

    // Two addresses of one adapter run together between the two tabs.
    const discovery::AdapterInfo two{QStringLiteral("Ethernet 2"),
                                     QStringLiteral("AA-BB-CC-DD-EE-FF"),
                                     {QStringLiteral("192.168.1.5"), QStringLiteral("10.0.0.7")},
                                     {QStringLiteral("255.255.255.0"), QStringLiteral("255.0.0.0")}};
    const discovery::AdapterInfo one{QStringLiteral("Wi-Fi"),
                                     QStringLiteral("11-22-33-44-55-66"),
                                     {QStringLiteral("172.16.0.2")},
                                     {QStringLiteral("255.255.0.0")}};
    // Each row is the name, a tab, every address/mask pair with no separator, a tab, then the MAC
    // text.
    const QStringList rows = discovery::GetNetworkAdapterInfo([&] {
        return discovery::AdapterTable{{two, one}, QString()};
    });
    EXPECT_EQ(rows,
              (QStringList{QStringLiteral(
                               "Ethernet 2\t192.168.1.5/255.255.255.010.0.0.7/255.0.0.0\tAA-BB-CC-DD-EE-FF"),
                           QStringLiteral("Wi-Fi\t172.16.0.2/255.255.0.0\t11-22-33-44-55-66")}));

    // A table that cannot be read gives one row with the reason, which counts as one adapter.
    EXPECT_EQ(discovery::GetNetworkAdapterInfo([] {
                  return discovery::AdapterTable{{}, QStringLiteral("no adapters")};
              }),
              QStringList{QStringLiteral("no adapters")});
}

TEST(AdapterList, CurrentAddressOfTheRememberedAdapter) {
    const QStringList rows{
        QStringLiteral("A\t192.168.1.5/255.255.255.010.0.0.7/255.0.0.0\tAA-BB-CC-DD-EE-FF"),
        QStringLiteral("B\t172.16.0.2/255.255.0.0\t11-22-33-44-55-66"),
        QStringLiteral("C\t172.16.9.9/255.255.0.0\t11-22-33-44-55-66")};
    struct Case {
        QStringList rows;
        QString remembered;
        QString address;
        QString rememberedAfter;
    };
    // A known MAC gives that adapter's first address. The MAC shared by B and C gives C's address,
    // the last matching row. An unknown MAC gives an empty address and stays remembered. With only
    // one row the remembered MAC is cleared.
    const Case cases[] = {
        {rows, QStringLiteral("AA-BB-CC-DD-EE-FF"), QStringLiteral("192.168.1.5"),
         QStringLiteral("AA-BB-CC-DD-EE-FF")},
        {rows, QStringLiteral("11-22-33-44-55-66"), QStringLiteral("172.16.9.9"),
         QStringLiteral("11-22-33-44-55-66")},
        {rows, QStringLiteral("00-00-00-00-00-01"), QString(), QStringLiteral("00-00-00-00-00-01")},
        {rows, QString(), QString(), QString()},
        {rows.mid(0, 1), QStringLiteral("AA-BB-CC-DD-EE-FF"), QString(), QString()}, // one adapter: forgotten
    };
    // Each case is copied because GetCurrentIP may rewrite the remembered MAC it is given.
    for (Case c : cases) {
        EXPECT_EQ(discovery::GetCurrentIP(c.rows, c.remembered), c.address) << c.remembered.toStdString();
        EXPECT_EQ(c.remembered, c.rememberedAfter);
    }
}

TEST(AdapterList, ThisComputersAdaptersHaveTheRowFormat) {
    const QStringList rows = discovery::GetNetworkAdapterInfo(discovery::IpHlpAdaptersInfo);
    ASSERT_FALSE(rows.isEmpty());
    // One or more address/mask pairs between the two tabs, then two-digit upper-case hex groups
    // joined by dashes.
    const QRegularExpression format(QStringLiteral(
        "^[^\\t]*\\t(\\d+\\.\\d+\\.\\d+\\.\\d+/\\d+\\.\\d+\\.\\d+\\.\\d+)+\\t[0-9A-F]{2}(-[0-9A-F]{2})*$"));
    for (const QString& row : rows) {
        if (rows.size() == 1 && !row.contains(QLatin1Char('\t')))
            continue; // the error row of a computer without a network
        EXPECT_TRUE(format.match(row).hasMatch()) << row.toStdString();
        EXPECT_FALSE(row.contains(QStringLiteral("\t127."))) << "loopback is not an adapter";
    }
}

} // namespace
