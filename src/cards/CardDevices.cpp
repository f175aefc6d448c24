/*
 * Holds the devices a payment control reports, in report order behind a "None" placeholder, and
 * parses a control's device report into such a list. It also finds a device by its exact
 * description and filters the supported ones by name.
 */
#include "cards/CardDevices.h"

#include "cards/XmlReply.h"

namespace cards {

int CardDeviceList::Add(const CardDevice& device) {
    m_devices.push_back(device);
    // Returns the new device's index, for example 0 for the placeholder added first.
    return Count() - 1;
}

int CardDeviceList::AddDevice(const QString& description, const QString& deviceInterface,
                              const QString& secureDeviceID, const QString& padType1,
                              const QString& padType2) {
    return Add({description, deviceInterface, secureDeviceID, padType1, padType2});
}

int CardDeviceList::IndexOf(const CardDevice& device) const {
    // Devices are compared field by field, and the first equal one is returned.
    for (int i = 0; i < Count(); ++i)
        if (m_devices[static_cast<std::size_t>(i)] == device)
            return i;
    return -1;
}

const CardDevice* CardDeviceList::FindItemByName(const QString& name) const {
    // An empty name never matches. "None" matches the placeholder, whose ID is "NONE".
    if (name.isEmpty())
        return nullptr;
    for (const CardDevice& device : m_devices)
        if (device.Description == name)
            return &device;
    return nullptr;
}

CardDevice placeholderDevice() {
    return {QStringLiteral("None"), QString(), QStringLiteral("NONE"), QStringLiteral("NONE"), QString()};
}

bool IsSupported(const QString& description) {
    static const QStringList supported = {
        QStringLiteral("Encrypted Card Reader"),
        QStringLiteral("PIN Pad with Contactless"),
        QStringLiteral("PIN Pad with End-to-End Encryption"),
        QStringLiteral("EMV PIN Pad - Host"),
        QStringLiteral("EMV PIN Pad - Terminal"),
    };
    // Names are matched ignoring case.
    return supported.contains(description, Qt::CaseInsensitive);
}

void ReadDeviceList(const QStringList& report, bool emv, bool showAll, CardDeviceList& list) {
    list.Clear();
    const QString whole = report.join(QLatin1Char('\n'));
    bool isNumber = false;
    const int count = xmlValue(QStringLiteral("NumSecureDevices"), whole).trimmed().toInt(&isNumber);
    // The placeholder is added even when the report has no readable device count, so a cleared
    // list always holds it first.
    list.Add(placeholderDevice());
    if (!isNumber)
        return;

    // The value of the tag on a line of the report; nothing past its end.
    const auto valueAt = [&report](qsizetype line, const QString& tag) {
        return line < report.size() ? xmlValue(tag, report[line]) : QString();
    };
    qsizetype line = 0;
    for (int n = 1; n <= count; ++n) {
        const QString number = QString::number(n);
        const QString header = QStringLiteral("<SecureDevice") + number + QLatin1Char('>');
        // Headers are searched forward from the end of the previous block, so devices must appear
        // in ascending number order.
        while (line < report.size() && report[line] != header)
            ++line;
        const qsizetype linesAfterHeader = emv ? 3 : 5;
        if (line + linesAfterHeader >= report.size())
            return; // the report ends before or inside this device's block
        CardDevice device;
        device.Description = valueAt(line + 1, QStringLiteral("Description") + number);
        device.DeviceInterface = valueAt(line + 2, QStringLiteral("Interface") + number);
        device.SecureDeviceID = valueAt(line + 3, QStringLiteral("SecureDeviceID") + number);
        // Each field is read at a fixed offset after its header, and line moves past the lines
        // used, so the next header search starts after this block.
        line += 3;
        if (!emv) {
            const QString prefix = QStringLiteral("SecureDevice") + number;
            const QString padTypes = valueAt(line + 1, QStringLiteral("NumPadTypes") + number);
            device.PadType1 = valueAt(line + 2, prefix + QStringLiteral("PadType1"));
            line += 2;
            if (padTypes.trimmed() == QLatin1String("2")) {
                device.PadType2 = valueAt(line + 1, prefix + QStringLiteral("PadType2"));
                ++line;
            }
        }
        // Unsupported devices are dropped unless showAll is set, but their lines are still
        // consumed.
        if (showAll || IsSupported(device.Description))
            list.Add(device);
    }
}

} // namespace cards
