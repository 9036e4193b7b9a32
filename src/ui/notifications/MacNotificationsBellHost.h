#pragma once

#include "ui/notifications/MacNotificationsBell.h"

#include <QtCore/QObject>
#include <QtQml/qqmlregistration.h>

#include <memory>

// Makes the notifications bell for the view through the factory the application gave the host's
// QML engine, for the user the shell names; a new user makes a new bell. GUI thread.
class MacNotificationsBellHost : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(MacNotificationsBell *bell READ bell NOTIFY bellChanged)

public:
    explicit MacNotificationsBellHost(QObject *parent = nullptr);
    ~MacNotificationsBellHost() override;

    MacNotificationsBell *bell() const { return m_bell.get(); }
    void adopt(std::unique_ptr<MacNotificationsBell> bell);

    // An empty `userId` drops the bell; `shell` (optional) supplies the window's session.
    Q_INVOKABLE void open(const QString &userId, QObject *shell);

signals:
    void bellChanged();

private:
    std::unique_ptr<MacNotificationsBell> m_bell;
};
