#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QVector>
#include <functional>

// The network adapters that discovery may broadcast from, and the rows of the adapter list it shows.
namespace discovery {

// One adapter: what discovery reads of it.
struct AdapterInfo {
    QString Description;
    QString MacAddress;        // MacAddr2Str of the hardware address
    QStringList IPAddressList; // dotted IPv4 addresses
    QStringList IPMaskList;    // their masks, in the same order
};

// The adapter table, or the text of the error that kept it from being read.
struct AdapterTable {
    QVector<AdapterInfo> rows;
    QString errorText; // not empty: the table could not be read
};

using AdapterSource = std::function<AdapterTable()>;

// This computer's adapters that are up and carry an IPv4 address (loopback excluded), in the system's order.
AdapterTable IpHlpAdaptersInfo();

// Each byte (at most 8) as two upper-case hex digits joined by "-"; "00-00-00-00-00-00" for none.
QString MacAddr2Str(const QByteArray& bytes);

// "Description<TAB>address/maskaddress/mask...<TAB>MAC".
QString AdapterRow(const AdapterInfo& adapter);

// One row per adapter, or a single row holding the error text when the table cannot be read.
QStringList GetNetworkAdapterInfo(const AdapterSource& source);

// The local address to broadcast from: the first address of the last row holding the remembered MAC text.
// With exactly one row the remembered adapter is forgotten (cleared) and the answer is empty.
QString GetCurrentIP(const QStringList& adapterRows, QString& rememberedMac);

} // namespace discovery
