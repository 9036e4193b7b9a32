/*
 * Builds the Activity page on request. open parses the user id, finds the ActivityPageFactory
 * registered with this object's QML engine, takes the page's parts from it, adds the shell
 * controller's session when one is given, and passes the new page to adopt, which replaces any
 * earlier page and signals the view.
 */
#include "MacActivityPageHost.h"

#include "design/QmlEngineServices.h"
#include "platform/foundation/UuidText.h"
#include "ui/activity/ActivityPageFactory.h"
#include "ui/shell/MacShellController.h"

#include <QtQml/QQmlEngine>

MacActivityPageHost::MacActivityPageHost(QObject *parent) : QObject(parent)
{
}

MacActivityPageHost::~MacActivityPageHost() = default;

void MacActivityPageHost::adopt(std::unique_ptr<MacActivityPage> page)
{
    m_page = std::move(page);
    emit pageChanged();
}

void MacActivityPageHost::open(const QString &userId, QObject *shell)
{
    const std::optional<QUuid> user = UuidText::parse(userId);
    ActivityPageFactory *factory = QmlEngineServices::find<ActivityPageFactory>(qmlEngine(this));
    // A bad id or a missing factory leaves the current page as it is.
    if (!user || !factory)
        return;
    MacActivityPage::Parts parts = factory->activityPageParts(*user);
    if (auto *controller = qobject_cast<MacShellController *>(shell))
        parts.session = &controller->session();
    adopt(std::make_unique<MacActivityPage>(std::move(parts)));
}

#include "moc_MacActivityPageHost.cpp"
