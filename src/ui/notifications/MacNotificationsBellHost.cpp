/*
 * Creates the notifications bell for QML: open parses the user id, looks up the notification
 * factory registered on this object's QML engine, attaches the shell's session when the shell is a
 * MacShellController, and adopts the new bell. Adopting destroys the previous bell, so each open
 * builds a fresh model.
 */
#include "MacNotificationsBellHost.h"

#include "design/QmlEngineServices.h"
#include "platform/foundation/UuidText.h"
#include "ui/notifications/NotificationPageFactory.h"
#include "ui/shell/MacShellController.h"

#include <QtQml/QQmlEngine>

MacNotificationsBellHost::MacNotificationsBellHost(QObject *parent) : QObject(parent)
{
}

MacNotificationsBellHost::~MacNotificationsBellHost() = default;

void MacNotificationsBellHost::adopt(std::unique_ptr<MacNotificationsBell> bell)
{
    m_bell = std::move(bell);
    emit bellChanged();
}

void MacNotificationsBellHost::open(const QString &userId, QObject *shell)
{
    const std::optional<QUuid> user = UuidText::parse(userId);
    NotificationPageFactory *factory = QmlEngineServices::find<NotificationPageFactory>(qmlEngine(this));
    // Unlike the page hosts, an empty or unparsable id or a missing factory clears the bell rather
    // than keeping the old one.
    if (!user || !factory) {
        adopt(nullptr);
        return;
    }
    MacNotificationsBell::Parts parts = factory->notificationsBellParts(*user);
    if (auto *controller = qobject_cast<MacShellController *>(shell))
        parts.session = &controller->session();
    adopt(std::make_unique<MacNotificationsBell>(std::move(parts)));
}

#include "moc_MacNotificationsBellHost.cpp"
