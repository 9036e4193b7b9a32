#pragma once

#include "ui/notifications/MacNotificationsPage.h"

#include <QtCore/QObject>
#include <QtQml/qqmlregistration.h>

#include <memory>

// Makes the Notifications page for the view through the factory the application gave the host's
// QML engine, for the user the shell names. GUI thread.
class MacNotificationsPageHost : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(MacNotificationsPage *page READ page NOTIFY pageChanged)

public:
    explicit MacNotificationsPageHost(QObject *parent = nullptr);
    ~MacNotificationsPageHost() override;

    MacNotificationsPage *page() const { return m_page.get(); }
    void adopt(std::unique_ptr<MacNotificationsPage> page);

    // `shell` (optional) supplies the window's session.
    Q_INVOKABLE void open(const QString &userId, QObject *shell);

signals:
    void pageChanged();

private:
    std::unique_ptr<MacNotificationsPage> m_page;
};
