/*
 * The client side of the local-socket protocol, for a later launch. send connects, writes the
 * encoded request and reads a length-prefixed answer under one deadline; sendWhenListening repeats
 * send while nothing is listening; isAnswering only tests for a listener.
 */
#include "platform/instance/SingleInstanceClient.h"

#include <QtCore/QDeadlineTimer>
#include <QtCore/QThread>
#include <QtCore/QtEndian>
#include <QtNetwork/QLocalSocket>

#include <algorithm>

namespace zelvor::instance {

SingleInstanceClient::Result SingleInstanceClient::send(const InstanceMessage &message, const QString &socketPath,
                                                        int timeoutMillis)
{
    const QByteArray bytes = message.encode();
    // Over-long text is refused before connecting, with the same answer the server would give.
    if (bytes.size() - InstanceMessage::headerBytes > InstanceMessage::maximumTextBytes)
        return {Outcome::refused, InstanceMessage::unreadableSelectionText};
    QLocalSocket socket;
    socket.connectToServer(socketPath);
    if (!socket.waitForConnected(timeoutMillis))
        return {Outcome::noInstance, {}};
    socket.write(bytes);
    // Writing and reading share one deadline that starts after the connect wait, so one send can
    // take up to about twice timeoutMillis.
    QDeadlineTimer deadline(timeoutMillis);
    while (socket.bytesToWrite() > 0 && !deadline.hasExpired())
        socket.waitForBytesWritten(int(std::max<qint64>(1, deadline.remainingTime())));
    QByteArray answer;
    while (!deadline.hasExpired()) {
        // Done once the four length bytes and all the text they announce are in; a length of 0,
        // the answer for a taken request, is complete at four bytes.
        if (answer.size() >= 4 && answer.size() >= 4 + qint64(qFromBigEndian<quint32>(answer.constData())))
            break;
        if (!socket.waitForReadyRead(int(std::max<qint64>(1, deadline.remainingTime()))))
            break;
        answer += socket.readAll();
    }
    // Collects whatever arrived after the last wait.
    answer += socket.readAll();
    // The connection was accepted but no full length came back, so this is reported as refused,
    // not as noInstance.
    if (answer.size() < 4)
        return {Outcome::refused, QStringLiteral("Zelvor did not answer.")};
    // mid clips to the bytes received, so a cut-off answer gives the text read so far.
    const QString error = QString::fromUtf8(answer.mid(4, qFromBigEndian<quint32>(answer.constData())));
    if (error.isEmpty())
        return {Outcome::delivered, {}};
    return {Outcome::refused, error};
}

SingleInstanceClient::Result SingleInstanceClient::sendWhenListening(const InstanceMessage &message,
                                                                     const QString &socketPath, int waitMillis)
{
    constexpr unsigned long retryMillis = 50;
    QDeadlineTimer deadline(waitMillis);
    for (;;) {
        // A starting instance listens before its event loop runs, and may take a while to get to
        // the message: its answer gets the whole wait, not only one try's default.
        Result result = send(message, socketPath, int(std::max<qint64>(1, deadline.remainingTime())));
        // Only noInstance is retried; when time has run out, the last noInstance is returned as it
        // is.
        if (result.outcome != Outcome::noInstance || deadline.hasExpired())
            return result;
        QThread::msleep(retryMillis);
    }
}

bool SingleInstanceClient::isAnswering(const QString &socketPath)
{
    QLocalSocket socket;
    socket.connectToServer(socketPath);
    return socket.waitForConnected(1000);
}

} // namespace zelvor::instance
