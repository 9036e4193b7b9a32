#include "ui/trackers/MacTrackersPageHost.h"

#include "design/QmlEngineServices.h"
#include "platform/foundation/UuidText.h"
#include "ui/shell/MacShellController.h"
#include "ui/trackers/TrackersPageFactory.h"

#include <QtQml/QQmlEngine>

MacTrackersPageHost::MacTrackersPageHost(QObject *parent) : QObject(parent)
{
}

MacTrackersPageHost::~MacTrackersPageHost() = default;

void MacTrackersPageHost::open(const QString &userId, QObject *shell)
{
    const std::optional<QUuid> user = UuidText::parse(userId);
    TrackersPageFactory *factory = QmlEngineServices::find<TrackersPageFactory>(qmlEngine(this));
    if (!user || !factory)
        return;
    MacTrackersPage::Parts parts = factory->trackersPageParts(*user);
    auto *controller = qobject_cast<MacShellController *>(shell);
    if (controller) {
        parts.session = &controller->session();
        parts.sidebarSections = controller->projectPickerSections();
    }
    m_page = std::make_unique<MacTrackersPage>(std::move(parts));
    if (controller) {
        // A section renamed or a project moved regroups the page while it is on screen.
        connect(controller, &MacShellController::projectPickerSectionsChanged, m_page.get(),
                [page = m_page.get(), controller] { page->setSidebarSections(controller->projectPickerSections()); });
    }
    emit pageChanged();
}

#include "moc_MacTrackersPageHost.cpp"
