#include "SimulatedProcessor.h"

#include "cards/XmlReply.h"

#include <QStringList>

namespace cardserver {
namespace {

struct Device {
    const char* description;
    const char* id;
    const char* padTypes; // blank-separated; empty for EMV devices
};

constexpr Device kReaders[] = {
    {"Encrypted Card Reader", "CardReader_Encrypted", "MSR KEYED"},
    {"PIN Pad with End-to-End Encryption", "PinPad_E2E", "PINPAD"},
};
constexpr Device kEmvDevices[] = {
    {"EMV PIN Pad - Host", "EMV_Pad_Host", ""},
    {"EMV PIN Pad - Terminal", "EMV_Pad_Terminal", ""},
};

QString element(const QString& tag, const QString& value) {
    return QLatin1Char('<') + tag + QLatin1Char('>') + value + QLatin1String("</") + tag +
           QLatin1String(">\r\n");
}

QString tagOf(const QString& request, const char* tag) {
    return cards::xmlValue(QString::fromLatin1(tag), request);
}

} // namespace

QString SimulatedProcessor::reply(const QString& status, const QString& text, const QString& returnCode,
                                  const QString& more) {
    return QStringLiteral("<?xml version=\"1.0\"?>\r\n<RStream>\r\n<CmdResponse>\r\n") +
           element(QStringLiteral("ResponseOrigin"), QStringLiteral("Processor")) +
           element(QStringLiteral("DSIXReturnCode"), returnCode) +
           element(QStringLiteral("CmdStatus"), status) + element(QStringLiteral("TextResponse"), text) +
           QStringLiteral("</CmdResponse>\r\n") + more + QStringLiteral("</RStream>\r\n");
}

QString SimulatedProcessor::devicesInfo(bool emv) const {
    QString text = QStringLiteral("<?xml version=\"1.0\"?>\r\n<DeviceInfo>\r\n");
    const auto& devices = emv ? kEmvDevices : kReaders;
    text += element(QStringLiteral("NumSecureDevices"), QString::number(std::size(devices)));
    int n = 0;
    for (const Device& device : devices) {
        const QString number = QString::number(++n);
        text += QStringLiteral("<SecureDevice") + number + QStringLiteral(">\r\n");
        text += element(QStringLiteral("Description") + number, QString::fromLatin1(device.description));
        text += element(QStringLiteral("Interface") + number, QStringLiteral("USB"));
        text += element(QStringLiteral("SecureDeviceID") + number, QString::fromLatin1(device.id));
        if (!emv) {
            const QStringList padTypes = QString::fromLatin1(device.padTypes).split(QLatin1Char(' '));
            text += element(QStringLiteral("NumPadTypes") + number, QString::number(padTypes.size()));
            for (int p = 0; p < padTypes.size(); ++p)
                text += element(QStringLiteral("SecureDevice") + number + QStringLiteral("PadType") +
                                    QString::number(p + 1),
                                padTypes[p]);
        }
        text += QStringLiteral("</SecureDevice") + number + QStringLiteral(">\r\n");
    }
    return text + QStringLiteral("</DeviceInfo>\r\n");
}

bool SimulatedProcessor::needsCard(const QString& request) {
    if (!request.contains(QLatin1String("<Transaction>")))
        return false;
    const QString account = tagOf(request, "AcctNo");
    return account == QLatin1String("SecureDevice") || account == QLatin1String("Prompt");
}

QString SimulatedProcessor::answer(const QString& request) {
    const QString tranCode = tagOf(request, "TranCode");
    if (tranCode == QLatin1String("SecureDeviceInit")) {
        const QString id = tagOf(request, "SecureDevice");
        const QString padType = tagOf(request, "PadType");
        for (const Device& reader : kReaders)
            if (id == QLatin1String(reader.id) &&
                QString::fromLatin1(reader.padTypes).split(QLatin1Char(' ')).contains(padType))
                return reply(QStringLiteral("Success"), QStringLiteral("Device initialized"),
                             QStringLiteral("000000"));
        return reply(QStringLiteral("Error"), QStringLiteral("Device not found"), QStringLiteral("003327"));
    }
    if (tranCode == QLatin1String("ServerVersion"))
        return reply(QStringLiteral("Success"), QStringLiteral("Server version"), QStringLiteral("000000"),
                     element(QStringLiteral("ProductVersion"), QStringLiteral("1.0")) +
                         element(QStringLiteral("Provider"), QStringLiteral("Host Processor")) +
                         element(QStringLiteral("ProductName"), QStringLiteral("OVT Card Server")) +
                         element(QStringLiteral("ProductClass"), QStringLiteral("Stand-in")));
    return reply(QStringLiteral("Error"), QStringLiteral("Transaction not supported: ") + tranCode,
                 QStringLiteral("004010"));
}

QString SimulatedProcessor::answerCardRead(const QString& request, const QString& track) {
    if (track.isEmpty())
        return reply(QStringLiteral("Error"), QStringLiteral("No card was read"), QStringLiteral("003360"));
    const QString tranCode = tagOf(request, "TranCode");
    if (tranCode == QLatin1String("GetPrePaidStripe"))
        return reply(QStringLiteral("Success"), QStringLiteral("Card read"), QStringLiteral("000000"),
                     QStringLiteral("<TranResponse>\r\n") + element(QStringLiteral("PrePaidTrack2"), track) +
                         QStringLiteral("</TranResponse>\r\n"));
    return reply(QStringLiteral("Error"), QStringLiteral("Transaction not supported: ") + tranCode,
                 QStringLiteral("004010"));
}

} // namespace cardserver
