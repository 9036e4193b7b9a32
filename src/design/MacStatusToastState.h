#pragma once

#include <QtCore/QObject>
#include <QtCore/QString>
#include <QtQml/qqmlregistration.h>

// What a status toast shows: the page's message, kept after the page clears it so that the
// toast fading out still reads the last message instead of an empty capsule. GUI thread.
class MacStatusToastState : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString message READ message WRITE setMessage NOTIFY messageChanged)
    Q_PROPERTY(QString shownMessage READ shownMessage NOTIFY shownMessageChanged)

public:
    explicit MacStatusToastState(QObject *parent = nullptr) : QObject(parent) { }

    const QString &message() const { return m_message; }
    void setMessage(const QString &message);
    const QString &shownMessage() const { return m_shownMessage; }

signals:
    void messageChanged();
    void shownMessageChanged();

private:
    QString m_message;
    QString m_shownMessage;
};
