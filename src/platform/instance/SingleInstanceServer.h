#pragma once

#include <QtCore/QObject>
#include <QtCore/QString>

class QLocalServer;
class QLocalSocket;

namespace zelvor::instance {

class InstanceRequestHandler;

// The running instance's door for later launches: a local socket in the user's runtime folder
// that only the user can open. Each connection carries one request and gets one answer.
class SingleInstanceServer : public QObject {
    Q_OBJECT
public:
    SingleInstanceServer(InstanceRequestHandler &handler, QObject *parent = nullptr);
    ~SingleInstanceServer() override;

    // The socket of this user's instance: "com.zelvor.mac.instance" in the runtime folder.
    static QString defaultSocketPath();

    // Listens on the path, taking over a socket that nobody answers on; false when another
    // instance listens there or the socket cannot be made.
    bool listen(const QString &socketPath = defaultSocketPath());

private:
    void accept();
    void read(QLocalSocket *socket);
    void answer(QLocalSocket *socket, const QString &error);

    InstanceRequestHandler &m_handler;
    QLocalServer *m_server;
};

} // namespace zelvor::instance
