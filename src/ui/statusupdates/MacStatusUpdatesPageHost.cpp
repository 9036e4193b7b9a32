#include "MacStatusUpdatesPageHost.h"

#include "design/QmlEngineServices.h"
#include "platform/foundation/UuidText.h"
#include "ui/shell/MacShellController.h"
#include "ui/statusupdates/StatusUpdatesPageFactory.h"

#include <QtQml/QQmlEngine>

MacStatusUpdatesPageHost::MacStatusUpdatesPageHost(QObject *parent) : QObject(parent)
{
}

MacStatusUpdatesPageHost::~MacStatusUpdatesPageHost() = default;

void MacStatusUpdatesPageHost::adopt(std::unique_ptr<MacStatusUpdatesPage> page)
{
    m_page = std::move(page);
    emit pageChanged();
}

void MacStatusUpdatesPageHost::open(const QString &userId, QObject *shell)
{
    const std::optional<QUuid> user = UuidText::parse(userId);
    StatusUpdatesPageFactory *factory = QmlEngineServices::find<StatusUpdatesPageFactory>(qmlEngine(this));
    if (!user || !factory)
        return;
    MacStatusUpdatesPage::Parts parts = factory->statusUpdatesPageParts(*user);
    if (auto *controller = qobject_cast<MacShellController *>(shell))
        parts.session = &controller->session();
    adopt(std::make_unique<MacStatusUpdatesPage>(std::move(parts)));
}
