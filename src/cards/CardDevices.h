#pragma once

#include <QString>
#include <QStringList>
#include <vector>

namespace cards {

// One payment device as its control reports it; a workstation selects it by its description.
struct CardDevice {
    QString Description;
    QString DeviceInterface;
    QString SecureDeviceID; // sent in the "SecureDevice" tag of requests
    QString PadType1;
    QString PadType2; // only when the device reports two pad types

    bool operator==(const CardDevice&) const = default;
};

// The devices of one control. Once read it begins with the placeholder "None" (secure device id "NONE").
class CardDeviceList {
public:
    int Add(const CardDevice& device);
    int AddDevice(const QString& description, const QString& deviceInterface, const QString& secureDeviceID,
                  const QString& padType1, const QString& padType2);
    void Clear() { m_devices.clear(); }
    int Count() const { return static_cast<int>(m_devices.size()); }
    const CardDevice& Device(int index) const { return m_devices.at(static_cast<std::size_t>(index)); }
    void SetDevice(int index, const CardDevice& device) {
        m_devices.at(static_cast<std::size_t>(index)) = device;
    }
    int IndexOf(const CardDevice& device) const; // -1 when absent
    // The first device whose description equals the name exactly, letter case included; none for an empty
    // name.
    const CardDevice* FindItemByName(const QString& name) const;

private:
    std::vector<CardDevice> m_devices;
};

// The placeholder entry every list read begins with.
CardDevice placeholderDevice();

// The models this station knows to work, by description ignoring letter case.
bool IsSupported(const QString& description);

// Fills the list from a control's device report (one entry per line): the placeholder, then each device
// numbered 1 to "NumSecureDevices" in its "<SecureDeviceN>" block. Reader blocks also hold their pad types;
// EMV blocks have none. Devices that are not supported are left out unless showAll is set. A report that
// counts more devices than it lists keeps those it lists; a count that is not a whole number lists none.
void ReadDeviceList(const QStringList& report, bool emv, bool showAll, CardDeviceList& list);

} // namespace cards
