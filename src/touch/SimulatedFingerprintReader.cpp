/*
 * A fingerprint reader driven by requests over a local socket: the server accepts a connection,
 * reads one line, answers with one line and hangs up. Plug and unplug requests flip m_plugged, and
 * press requests build a sample for the named finger. Both reach the pad's capture callbacks only
 * through queued calls, which run after the answer has gone out, and only while a capture runs
 * between StartCapture and StopCapture. Feature extraction and matching are handed to the
 * simulated-finger helpers.
 */
#include "touch/SimulatedFingerprintReader.h"

#include "platform/SimulatedFingers.h"

#include <QLocalServer>
#include <QLocalSocket>

namespace touch {
namespace {

namespace fingers = platform::fingers;

// A request is one short line; anything longer is not the command's.
constexpr qint64 kLongestRequest = 512;

// Whether a program answers on the socket.
bool Answered(const QString& socketPath) {
    QLocalSocket probe;
    probe.connectToServer(socketPath);
    // A stale socket with no listener behind it gets no connection within 200 ms and counts as
    // free.
    return probe.waitForConnected(200);
}

} // namespace

SimulatedFingerprintReader::SimulatedFingerprintReader(const QString& socketPath, QObject* parent)
    : QObject(parent), m_socketPath(socketPath), m_server(new QLocalServer(this)) {
    // Only the user who runs the station can reach the socket.
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    connect(m_server, &QLocalServer::newConnection, this, &SimulatedFingerprintReader::Accept);
}

SimulatedFingerprintReader::~SimulatedFingerprintReader() {
    m_server->close();
}

bool SimulatedFingerprintReader::Listen() {
    if (m_server->isListening())
        return true;
    // Listening would take the name over even from a reader that still runs.
    if (Answered(m_socketPath)) {
        m_listenError = QStringLiteral("another station's reader answers there");
        return false;
    }
    // Removes a socket left under that name, which would otherwise make listen fail.
    QLocalServer::removeServer(m_socketPath);
    if (m_server->listen(m_socketPath))
        return true;
    m_listenError = m_server->errorString();
    return false;
}

bool SimulatedFingerprintReader::StartCapture(Events events) {
    // A capture cannot start without the socket; the reason is in ListenError.
    if (!Listen())
        return false;
    m_events = std::move(events);
    m_capturing = true;
    return true;
}

void SimulatedFingerprintReader::StopCapture() {
    m_capturing = false;
    // With the events cleared, a queued delivery that runs later finds no callback to call.
    m_events = {};
}

std::optional<QByteArray> SimulatedFingerprintReader::CreateFeatureSet(const QByteArray& sample) {
    return fingers::Features(sample);
}

bool SimulatedFingerprintReader::Verify(const QByteArray& features, const QByteArray& enrolledTemplate) {
    try {
        return fingers::Matches(features, enrolledTemplate);
    } catch (const fingers::TemplateError& e) {
        // Template errors are turned into the reader interface's FingerprintError, so callers need
        // only catch that type.
        throw FingerprintError(e.what());
    }
}

void SimulatedFingerprintReader::Accept() {
    while (QLocalSocket* client = m_server->nextPendingConnection()) {
        // Each client is deleted once it disconnects, and Answer starts the disconnect after each
        // reply.
        connect(client, &QLocalSocket::disconnected, client, &QObject::deleteLater);
        connect(client, &QLocalSocket::readyRead, this, [this, client] { Answer(client); });
        // Data that arrived before readyRead was connected is answered at once.
        if (client->bytesAvailable() > 0)
            Answer(client);
    }
}

void SimulatedFingerprintReader::Answer(QLocalSocket* client) {
    if (!client->canReadLine()) {
        // A client without a newline may go on sending; once more than 512 bytes wait unanswered,
        // the connection is dropped.
        if (client->bytesAvailable() > kLongestRequest)
            client->abort();
        return;
    }
    const QByteArray request = client->readLine(kLongestRequest).trimmed();
    client->write(Handle(request) + '\n');
    client->flush();
    client->disconnectFromServer();
}

QByteArray SimulatedFingerprintReader::Handle(const QByteArray& request) {
    if (request == fingers::kPlug || request == fingers::kUnplug) {
        const bool plugged = request == fingers::kPlug;
        // A repeated plug or unplug tells the pad nothing, but it is still answered with done.
        if (plugged != m_plugged) {
            m_plugged = plugged;
            QMetaObject::invokeMethod(
                this, [this, plugged] { TellPlugged(plugged); }, Qt::QueuedConnection);
        }
        return fingers::kDone;
    }
    // "press QUALITY FINGER"
    const QList<QByteArray> words = request.split(' ');
    bool qualityOk = false;
    // At least three words are needed, and the quality must parse as an integer: "press 80" alone
    // is a bad request.
    const int quality = words.size() >= 3 ? words[1].toInt(&qualityOk) : 0;
    if (words.value(0) != fingers::kPress || !qualityOk)
        return fingers::kBadRequest;
    if (!m_plugged)
        return fingers::kUnplugged;
    if (!m_capturing)
        return fingers::kIdle;
    // The finger is everything after "press", the quality and the two spaces between them, so a
    // finger's name may hold spaces: "press 80 left index" gives "left index".
    const QString finger = QString::fromUtf8(request.mid(words[0].size() + words[1].size() + 2));
    const QByteArray sample = fingers::Sample(finger, quality);
    QMetaObject::invokeMethod(
        this, [this, sample] { Deliver(sample); }, Qt::QueuedConnection);
    return fingers::kTaken;
}

void SimulatedFingerprintReader::TellPlugged(bool plugged) {
    // A copy: the pad may stop the capture from inside the event.
    const std::function<void()> event = plugged ? m_events.ReaderConnected : m_events.ReaderDisconnected;
    if (m_capturing && event)
        event();
}

void SimulatedFingerprintReader::Deliver(const QByteArray& sample) {
    const std::function<void(const QByteArray&)> captured = m_events.SampleCaptured;
    // m_plugged is checked again: an unplug handled between the press and this queued call drops
    // the sample.
    if (m_capturing && m_plugged && captured)
        captured(sample);
}

} // namespace touch
