#pragma once

#include "RecordingPaymentControls.h"
#include "cards/CardServices.h"

#include <QStringList>

namespace testsupport {

// A reader ("Reader", id "RDR") and an EMV device ("Pad", id "EMV") the recording controls report.
inline void reportDevices(RecordingPaymentControls& controls) {
    controls.readerDevices = QStringLiteral(
        "<NumSecureDevices>1</NumSecureDevices>\n<SecureDevice1>\n<Description1>Reader</Description1>\n"
        "<Interface1>USB</Interface1>\n<SecureDeviceID1>RDR</SecureDeviceID1>\n<NumPadTypes1>1</"
        "NumPadTypes1>\n"
        "<SecureDevice1PadType1>MSR</SecureDevice1PadType1>\n</SecureDevice1>");
    controls.emvDevices = QStringLiteral(
        "<NumSecureDevices>1</NumSecureDevices>\n<SecureDevice1>\n<Description1>Pad</Description1>\n"
        "<Interface1>USB</Interface1>\n<SecureDeviceID1>EMV</SecureDeviceID1>\n</SecureDevice1>");
}

// Selects the EMV device (no request is sent for it).
inline void selectEmvDevice(cards::CardServices& service) {
    service.Settings.EMVDeviceName = QStringLiteral("Pad");
    QString message;
    service.InitializeDevices(message);
}

// The lines a request's action added: those after the common tags, before the closing line.
inline QStringList actionLines(const QString& request) {
    QStringList lines = request.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    lines.removeLast();
    qsizetype start = lines.indexOf(QStringLiteral("</Account>"));
    if (start < 0) {
        for (qsizetype i = 0; i < lines.size(); ++i)
            if (lines[i].startsWith(QLatin1String("<Memo>")))
                start = i;
    }
    lines = lines.mid(start + 1);
    if (!lines.isEmpty() && (lines[0].startsWith(QLatin1String("<LastFourCheck>")) ||
                             lines[0].startsWith(QLatin1String("<IpPort>"))))
        lines.removeFirst();
    return lines;
}

inline QString approved(const QString& more = QString()) {
    return QStringLiteral(
               "<RStream><CmdResponse><CmdStatus>Approved</CmdStatus><TextResponse>AP</TextResponse>"
               "</CmdResponse>") +
           more + QStringLiteral("</RStream>");
}

} // namespace testsupport
