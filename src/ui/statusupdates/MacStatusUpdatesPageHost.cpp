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
    auto *controller = qobject_cast<MacShellController *>(shell);
    if (controller) {
        parts.session = &controller->session();
        parts.sidebarSections = controller->projectPickerSections();
    }
    adopt(std::make_unique<MacStatusUpdatesPage>(std::move(parts)));
    if (controller) {
        // A section renamed or a project moved between sections rearranges the page on screen.
        connect(controller, &MacShellController::projectPickerSectionsChanged, m_page.get(),
                [page = m_page.get(), controller] { page->setSidebarSections(controller->projectPickerSections()); });
    }
}
