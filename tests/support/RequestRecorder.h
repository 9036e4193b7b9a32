#pragma once

#include <QtCore/QObject>
#include <QtCore/QStringList>
#include <QtNetwork/QTcpServer>

// A listener on 127.0.0.1 that records the path of every HTTP request it receives and answers
// each with a transparent pixel: tests point addresses at it to see whether a view fetched what
// they name. GUI thread.
class RequestRecorder : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString url READ url CONSTANT)
    Q_PROPERTY(QStringList paths READ paths NOTIFY pathsChanged)

public:
    explicit RequestRecorder(QObject *parent = nullptr);

    // "http://127.0.0.1:PORT", without a trailing slash.
    QString url() const;
    QStringList paths() const { return m_paths; }

signals:
    void pathsChanged();

private:
    void accept();

    QTcpServer m_server;
    QStringList m_paths;
    // What every request gets: a transparent pixel, so that images pointed here load quietly.
    QByteArray m_image;
};
