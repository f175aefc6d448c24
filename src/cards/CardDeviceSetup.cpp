// The card service's payment controls, their device lists and the set-up of the selected devices.
#include "cards/CardServices.h"

#include "cards/OffThreadCall.h"
#include "cards/XmlReply.h"

namespace cards {

// Makes whichever controls are still missing and keeps any that already exist, so a control that
// failed is tried again on the next call. Returns true only when neither creation threw.
bool CardServices::InitializeDSIClient() {
    bool made = true;
    // When both fail, the reason kept is the reader's, which every workstation with a card device needs.
    const auto failed = [&](const std::exception& e) {
        if (made)
            m_lastControlError = QString::fromUtf8(e.what());
        made = false;
    };
    try {
        if (!m_readerControl) {
            m_readerControl = m_controls.CreateReaderControl();
            // The timeouts are set only when the reader control is created.
            m_readerControl->SetResponseTimeout(60);
            m_readerControl->SetConnectTimeout(10);
        }
    } catch (const std::exception& e) {
        failed(e);
    }
    try {
        if (!m_emvControl)
            m_emvControl = m_controls.CreateEmvControl();
    } catch (const std::exception& e) {
        failed(e);
    }
    return made;
}

// The next InitializeDSIClient makes both controls anew.
void CardServices::FreeDSIClient() {
    m_readerControl.reset();
    m_emvControl.reset();
}

// Every call into a control (transactions and device reports) passes through here, so each call
// starts with the current cancel state.
void CardServices::RunControlCall(PaymentControl& control, const std::function<void()>& call) {
    // Set on this thread, which also handles Cancel, before the call begins: no cancel can come between the
    // two and be lost.
    if (m_cancel.isCancelled())
        control.CancelRequest();
    else
        control.ClearCancel();
    callOffThread(call);
}

QString CardServices::CallControl(PaymentControl& control,
                                  const std::function<QString(PaymentControl&)>& call) {
    QString reply;
    try {
        // A throwing call leaves reply empty and stores its text in m_lastControlError. Callers
        // can tell a failure from an empty reply only through that text.
        RunControlCall(control, [&] { reply = call(control); });
    } catch (const std::exception& e) {
        m_lastControlError = QString::fromUtf8(e.what());
    }
    return reply;
}

QString CardServices::SendReceiveTransaction(const QString& request, ControlChoice control) {
    // ByTransaction follows m_useEmvThisTrans, while Reader and Emv pick their control outright. A
    // missing control gives an empty reply and sets no error text.
    const bool emv =
        control == ControlChoice::Emv || (control == ControlChoice::ByTransaction && m_useEmvThisTrans);
    PaymentControl* target = emv ? m_emvControl.get() : m_readerControl.get();
    if (!target)
        return QString();
    return CallControl(*target, [&request](PaymentControl& c) { return c.ProcessTransaction(request); });
}

void CardServices::CancelRequest() {
    // Only the reader control is told to cancel, and only when m_cancel reports the cancel as
    // taken.
    if (m_cancel.cancelRequest() && m_readerControl)
        m_readerControl->CancelRequest();
}

void CardServices::CancelCardRead() {
    if (m_cancel.cancelCardRead() && m_readerControl)
        m_readerControl->CancelRequest();
}

bool CardServices::GetDevicesLists(bool showAll) {
    // A true result here means both controls exist, so the dereferences below are safe. Unlike
    // CallControl, errors from the calls are not caught inside and end the whole read.
    if (!InitializeDSIClient())
        return false;
    const auto readList = [&](PaymentControl& control, bool emv, CardDeviceList& list) {
        m_xmlResponse.clear();
        QString report;
        RunControlCall(control, [&] { report = control.GetDevicesInfo(); });
        m_xmlResponse = replyLines(report);
        ReadDeviceList(m_xmlResponse, emv, showAll, list);
    };
    try {
        // The reader list is read first, so an error on the EMV read leaves the reader list filled
        // and returns false. m_xmlResponse ends with the last report read.
        readList(*m_readerControl, false, m_pdcDevices);
        readList(*m_emvControl, true, m_emvDevices);
    } catch (const std::exception& e) {
        m_lastControlError = QString::fromUtf8(e.what());
        return false;
    }
    return true;
}

bool CardServices::InitializeDevices(QString& message) {
    message.clear();
    if (!GetDevicesLists(true))
        return false;

    // The message is built as the reader part, then " and ", then the EMV part. With neither
    // device selected it becomes "No card reader in use and No EMV device in use".
    if (const CardDevice* reader = m_pdcDevices.FindItemByName(Settings.PDCDeviceName)) {
        m_padType = reader->PadType1;
        m_pdcSecureDeviceID = reader->SecureDeviceID;
        message = QStringLiteral("Card reader is initialized");
    } else {
        m_padType = QStringLiteral("None");
        m_pdcSecureDeviceID = QStringLiteral("NONE");
    }
    // The comparison ignores case, so the "None" set just above counts as no reader, as does a
    // found device whose pad type and ID are both "NONE".
    if (m_padType.compare(QLatin1String("NONE"), Qt::CaseInsensitive) == 0 &&
        m_pdcSecureDeviceID.compare(QLatin1String("NONE"), Qt::CaseInsensitive) == 0)
        message = QStringLiteral("No card reader in use");

    const QString joint = message.isEmpty() ? QString() : QStringLiteral(" and ");
    if (const CardDevice* emv = m_emvDevices.FindItemByName(Settings.EMVDeviceName)) {
        m_emvSecureDeviceID = emv->SecureDeviceID;
        message += joint + QStringLiteral("EMV device is initialized");
    } else {
        m_emvSecureDeviceID = QStringLiteral("NONE");
        message += joint + QStringLiteral("No EMV device in use");
    }

    // Secure set-up runs only when no EMV device is selected and the reader's ID is not exactly
    // "NONE". Otherwise the built message stands and true is returned.
    if (m_emvSecureDeviceID != QLatin1String("NONE") || m_pdcSecureDeviceID == QLatin1String("NONE") ||
        !InitializeDSIClient())
        return true;
    // A secure reader is set up before its first read.
    m_xmlResponse.clear();
    m_xmlRequest.clear();
    m_xmlRequest.addLine(XmlRequest::adminOpening());
    m_xmlRequest.addTagPair(QStringLiteral("TranType"), QStringLiteral("Setup"));
    m_xmlRequest.addTagPair(QStringLiteral("TranCode"), QStringLiteral("SecureDeviceInit"));
    m_xmlRequest.addTagPair(QStringLiteral("PadType"), m_padType);
    m_xmlRequest.addTagPair(QStringLiteral("SecureDevice"), m_pdcSecureDeviceID);
    m_xmlRequest.addTagPair(QStringLiteral("ComPort"), Settings.ComPort);
    m_xmlRequest.addLine(XmlRequest::adminClosing());
    const QString reply = SendReceiveTransaction(m_xmlRequest.text(), ControlChoice::Reader);
    m_xmlResponse = replyLines(reply);
    const QString status = xmlValue(QStringLiteral("CmdStatus"), reply);
    if (status == QLatin1String("Success")) {
        // On success the built message is replaced by the status text alone.
        message = status;
        return true;
    }
    const QString code = xmlValue(QStringLiteral("DSIXReturnCode"), reply);
    const QString text = xmlValue(QStringLiteral("TextResponse"), reply);
    // That return code gets its own prefix, as in "Error: MSR Device is not initialized. <text>
    // (003327)". Any other code gives "Error: <text> (<code>)".
    message = (code == QLatin1String("003327") ? QStringLiteral("Error: MSR Device is not initialized. ")
                                               : QStringLiteral("Error: ")) +
              text + QStringLiteral(" (") + code + QLatin1Char(')');
    return false;
}

} // namespace cards
