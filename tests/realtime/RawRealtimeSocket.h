/*
 * Opens a WebSocket to the local backend's realtime endpoint and exchanges hand-written frames
 * with it. Incoming text frames are decoded and queued. The close code is recorded when the server
 * disconnects. next() and closeCode() poll through waitUntil, which turns the Qt event loop for up
 * to five seconds, so callers see a missing frame or close as an empty result rather than a hang.
 * Frames that do not decode are dropped and never reach next().
 */
#pragma once

#include "../webapi/LocalBackend.h"
#include "realtime/PhoenixMessage.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QJsonArray>
#include <QJsonDocument>
#include <QNetworkRequest>
#include <QTimer>
#include <QWebSocket>

#include <functional>
#include <optional>

// A raw realtime socket that speaks frames by hand, to send what the official client never would.
class RawRealtimeSocket {
public:
    RawRealtimeSocket(const LocalBackend &backend, const QString &query, const QByteArray &apiKeyHeader = {})
    {
        // Only frames that decode are queued; a frame that fails to decode is lost silently.
        QObject::connect(&m_socket, &QWebSocket::textMessageReceived, [this](const QString &text) {
            if (auto m = PhoenixMessage::decode(text.toUtf8()))
                m_frames.append(*m);
        });
        // The code is kept here because closeCode() polls for it; without it a refused socket
        // would look the same as a slow one.
        QObject::connect(&m_socket, &QWebSocket::disconnected, [this] { m_closeCode = m_socket.closeCode(); });
        QNetworkRequest request(QUrl(backend.wsUrl + "/realtime/v1/websocket?" + query));
        if (!apiKeyHeader.isEmpty())
            request.setRawHeader("apikey", apiKeyHeader);
        m_socket.open(request);
        // The server may refuse the socket by closing it, so the constructor waits for either
        // outcome and returns after five seconds at most.
        waitUntil([this] { return m_socket.state() == QAbstractSocket::ConnectedState || m_closeCode; });
    }

    void send(const QByteArray &text) { m_socket.sendTextMessage(QString::fromUtf8(text)); }
    void send(const QJsonArray &frame) { send(QJsonDocument(frame).toJson(QJsonDocument::Compact)); }
    void sendBinary(const QByteArray &data) { m_socket.sendBinaryMessage(data); }

    // The next frame with this event (and ref, when given), waiting up to five seconds.
    std::optional<PhoenixMessage> next(const QString &event, const QString &ref = {})
    {
        std::optional<PhoenixMessage> found;
        waitUntil([&] {
            for (qsizetype i = 0; i < m_frames.size(); ++i) {
                // An empty ref accepts any ref. The frame found first in arrival order is removed,
                // so a second call finds the next matching frame.
                if (m_frames[i].event == event && (ref.isEmpty() || m_frames[i].ref.toString() == ref)) {
                    found = m_frames.takeAt(i);
                    return true;
                }
            }
            return false;
        });
        return found;
    }

    std::optional<int> closeCode()
    {
        // Gives no value if the socket is still open after five seconds.
        waitUntil([this] { return m_closeCode.has_value(); });
        return m_closeCode;
    }
    bool isOpen() const { return m_socket.state() == QAbstractSocket::ConnectedState; }

    // Turns a nested event loop in 10 ms slices so socket signals are delivered while the caller
    // waits. It checks `done` before each slice and returns quietly on timeout, so callers must
    // inspect their own result.
    static void waitUntil(const std::function<bool()> &done, int timeoutMs = 5000)
    {
        QElapsedTimer timer;
        timer.start();
        while (!done() && timer.elapsed() < timeoutMs) {
            QEventLoop loop;
            QTimer::singleShot(10, &loop, &QEventLoop::quit);
            loop.exec();
        }
    }

private:
    QWebSocket m_socket;
    QList<PhoenixMessage> m_frames;
    std::optional<int> m_closeCode;
};
