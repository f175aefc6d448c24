#pragma once

#include "touch/FingerprintReader.h"

#include <QObject>
#include <QString>

class QLocalServer;
class QLocalSocket;

namespace touch {

// A fingerprint reader for demonstrations and tests, worked from outside the station: the command
// ovt-fingerprint puts a named finger on it, takes it away or plugs it in again, through a local socket.
// Its samples match the templates enrolled for those fingers (platform/SimulatedFingers.h).
class SimulatedFingerprintReader : public QObject, public FingerprintReader {
    Q_OBJECT
public:
    explicit SimulatedFingerprintReader(const QString& socketPath, QObject* parent = nullptr);
    ~SimulatedFingerprintReader() override;

    // Listens on the socket when it does not yet; false when another program holds it. A socket left behind
    // by a program that ended without closing it is taken over.
    bool Listen();
    QString ListenError() const { return m_listenError; }

    bool StartCapture(Events events) override;
    void StopCapture() override;
    std::optional<QByteArray> CreateFeatureSet(const QByteArray& sample) override;
    bool Verify(const QByteArray& features, const QByteArray& enrolledTemplate) override;

private:
    void Accept();
    void Answer(QLocalSocket* client);
    // The answer to one request line.
    QByteArray Handle(const QByteArray& request);
    // Hands the sample to the capture once the request has been answered: the pad may open message boxes.
    void Deliver(const QByteArray& sample);
    void TellPlugged(bool plugged);

    QString m_socketPath;
    QLocalServer* m_server;
    QString m_listenError;
    Events m_events;
    bool m_capturing = false;
    bool m_plugged = true;
};

} // namespace touch
