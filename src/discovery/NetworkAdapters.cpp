/*
 * Reads this computer's adapters that are up and not loopback, with their IPv4 addresses, and
 * turns them into tab-separated text rows for the adapter list. The rows are the only link between
 * reading and choosing: GetCurrentIP parses the same layout AdapterRow writes to pick the local
 * broadcast address by a remembered MAC text.
 */
#include "discovery/NetworkAdapters.h"

#include <QNetworkInterface>

namespace discovery {

AdapterTable IpHlpAdaptersInfo() {
    AdapterTable table;
    const QList<QNetworkInterface> interfaces = QNetworkInterface::allInterfaces();
    for (const QNetworkInterface& nic : interfaces) {
        const auto flags = nic.flags();
        if (!flags.testFlag(QNetworkInterface::IsUp) || flags.testFlag(QNetworkInterface::IsLoopBack))
            continue;
        AdapterInfo info;
        info.Description = nic.humanReadableName().trimmed();
        info.MacAddress = MacAddr2Str(QByteArray::fromHex(nic.hardwareAddress().toLatin1()));
        for (const QNetworkAddressEntry& entry : nic.addressEntries()) {
            if (entry.ip().protocol() != QAbstractSocket::IPv4Protocol)
                continue;
            info.IPAddressList << entry.ip().toString();
            info.IPMaskList << entry.netmask().toString();
        }
        // An adapter without an IPv4 address cannot carry the broadcast.
        if (!info.IPAddressList.isEmpty())
            table.rows << info;
    }
    // Callers receive this text as the single row in place of any adapters.
    if (table.rows.isEmpty())
        table.errorText = QStringLiteral("No network adapter with an IPv4 address was found.");
    return table;
}

QString MacAddr2Str(const QByteArray& bytes) {
    if (bytes.isEmpty())
        return QStringLiteral("00-00-00-00-00-00");
    QStringList pairs;
    // At most 8 bytes are used; for example the bytes 0A 1B give "0A-1B". The empty case still
    // yields a MAC text, so every row keeps a third column.
    for (int i = 0; i < bytes.size() && i < 8; ++i)
        pairs << QStringLiteral("%1")
                     .arg(static_cast<unsigned char>(bytes[i]), 2, 16, QLatin1Char('0'))
                     .toUpper();
    return pairs.join(QLatin1Char('-'));
}

QString AdapterRow(const AdapterInfo& adapter) {
    QString addresses;
    for (int i = 0; i < adapter.IPAddressList.size(); ++i)
        addresses += adapter.IPAddressList[i] + QLatin1Char('/') + adapter.IPMaskList.value(i);
    return adapter.Description + QLatin1Char('\t') + addresses + QLatin1Char('\t') + adapter.MacAddress;
}

QStringList GetNetworkAdapterInfo(const AdapterSource& source) {
    const AdapterTable table = source();
    if (!table.errorText.isEmpty())
        return {table.errorText};
    QStringList rows;
    for (const AdapterInfo& adapter : table.rows)
        rows << AdapterRow(adapter);
    return rows;
}

QString GetCurrentIP(const QStringList& adapterRows, QString& rememberedMac) {
    if (adapterRows.size() == 1) {
        rememberedMac.clear();
        return {};
    }
    if (rememberedMac.isEmpty())
        return {};
    QString address;
    for (const QString& row : adapterRows) {
        if (!row.contains(rememberedMac))
            continue;
        address = row.section(QLatin1Char('\t'), 1, 1).section(QLatin1Char('/'), 0, 0);
    }
    return address;
}

} // namespace discovery
