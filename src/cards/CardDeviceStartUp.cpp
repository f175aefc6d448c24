/*
 * Points the card service at the workstation's reader and EMV device names, runs the device
 * set-up, logs its outcome and shows the user a dialog depending on the result and the flags.
 */
#include "cards/CardDeviceStartUp.h"

#include "cards/CardServices.h"
#include "ui/BigMessage.h"

#include <QLoggingCategory>

namespace cards {
namespace {

Q_LOGGING_CATEGORY(cardDevices, "ovt.cards.devices")

} // namespace

bool InitializeCreditCardDevice(CardServices& service, const QString& deviceName,
                                const QString& emvDeviceName, bool showMessages, bool emvCompatible) {
    service.Settings.PDCDeviceName = deviceName;
    // Without EMV compatibility the EMV name is emptied, which FindItemByName never matches, so no
    // EMV device is used.
    service.Settings.EMVDeviceName = emvCompatible ? emvDeviceName : QString();
    QString message;
    const bool ready = service.InitializeDevices(message);
    if (ready)
        qCInfo(cardDevices).noquote() << "Card device set-up:" << message;
    else
        qCWarning(cardDevices).noquote()
            << "Card device set-up failed:" << (message.isEmpty() ? service.LastControlError() : message);

    if (ready) {
        if (showMessages)
            ui::BigMessageDlg(nullptr,
                              deviceName == QLatin1String("None")
                                  ? QStringLiteral("Credit card device is set to \"None\"")
                                  : QStringLiteral("Credit card device is initialized"),
                              ui::bmInformation);
        return true;
    }
    // For a workstation that is not EMV compatible, a failure is always shown, even when
    // showMessages is false.
    if (!emvCompatible) {
        ui::BigMessageDlg(nullptr, QStringLiteral("Credit card device is unavailable \r\r") + message,
                          ui::bmError);
        return false;
    }
    // An EMV-compatible workstation fails silently when messages are off. With messages on, it
    // reports the EMV device as available and returns true.
    if (!showMessages)
        return false;
    ui::BigMessageDlg(nullptr, QStringLiteral("Credit card EMV device is available "), ui::bmInformation);
    return true;
}

} // namespace cards
