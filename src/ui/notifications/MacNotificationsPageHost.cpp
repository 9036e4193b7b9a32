/*
 * Creates the Notifications page for QML: open parses the user id, finds the notification factory
 * registered on this object's QML engine, attaches the shell's session when the shell is a
 * MacShellController, and adopts the new page, which replaces and destroys the old one.
 */
#include "MacNotificationsPageHost.h"

#include "design/QmlEngineServices.h"
#include "platform/foundation/UuidText.h"
#include "ui/notifications/NotificationPageFactory.h"
#include "ui/shell/MacShellController.h"

#include <QtQml/QQmlEngine>

MacNotificationsPageHost::MacNotificationsPageHost(QObject *parent) : QObject(parent)
{
}

MacNotificationsPageHost::~MacNotificationsPageHost() = default;

void MacNotificationsPageHost::adopt(std::unique_ptr<MacNotificationsPage> page)
{
    m_page = std::move(page);
    emit pageChanged();
}

void MacNotificationsPageHost::open(const QString &userId, QObject *shell)
{
    const std::optional<QUuid> user = UuidText::parse(userId);
    NotificationPageFactory *factory = QmlEngineServices::find<NotificationPageFactory>(qmlEngine(this));
    // An unparsable id or a missing factory keeps the current page, unlike the bell host, which
    // clears its bell.
    if (!user || !factory)
        return;
    MacNotificationsPage::Parts parts = factory->notificationsPageParts(*user);
    if (auto *controller = qobject_cast<MacShellController *>(shell))
        parts.session = &controller->session();
    adopt(std::make_unique<MacNotificationsPage>(std::move(parts)));
}

#include "moc_MacNotificationsPageHost.cpp"
