#pragma once

#include <QtCore/QObject>
#include <QtQml/qqmlregistration.h>

// One hover state shared by several buttons of a view: a button claims it when the pointer
// enters and clears it on leaving only while it still holds its own key, so moving quickly from
// one button to the next leaves only the second one washed.
class MacHoverKey : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString key READ key NOTIFY keyChanged)

public:
    using QObject::QObject;

    QString key() const { return m_key; }

    Q_INVOKABLE void enter(const QString &key);
    Q_INVOKABLE void leave(const QString &key);

signals:
    void keyChanged();

private:
    void setKey(const QString &key);

    QString m_key;
};
