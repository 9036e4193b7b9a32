/*
 * Builds the Status Updates page when QML asks for it and keeps the page alive for the view. open
 * parses the user id and asks the factory registered with the host's QML engine for the page's
 * parts. When the shell is a shell controller, it adds that controller's session and sidebar
 * sections, then hands the new page to adopt, which emits pageChanged. attachDuplication points a
 * duplication coordinator at the current page's duplicator after unhooking any earlier
 * coordinator, and the destructor unhooks it too.
 */
#include "MacStatusUpdatesPageHost.h"

#include "design/QmlEngineServices.h"
#include "platform/foundation/UuidText.h"
#include "ui/shell/MacShellController.h"
#include "ui/statusupdates/StatusUpdatesPageFactory.h"
#include "ui/taskrows/MacTaskContextMenuModel.h"
#include "ui/taskrows/MacTaskDuplicationCoordinator.h"

#include <QtQml/QQmlEngine>

MacStatusUpdatesPageHost::MacStatusUpdatesPageHost(QObject *parent) : QObject(parent)
{
}

MacStatusUpdatesPageHost::~MacStatusUpdatesPageHost()
{
    // m_coordinator is a QPointer, so a coordinator that is already destroyed reads as null and is
    // skipped.
    if (m_coordinator)
        m_coordinator->setDuplicator(nullptr);
}

void MacStatusUpdatesPageHost::adopt(std::unique_ptr<MacStatusUpdatesPage> page)
{
    // Assigning destroys the previous page; pageChanged comes afterwards, so QML rereads page()
    // and finds the new one.
    m_page = std::move(page);
    emit pageChanged();
}

void MacStatusUpdatesPageHost::open(const QString &userId, QObject *shell)
{
    const std::optional<QUuid> user = UuidText::parse(userId);
    StatusUpdatesPageFactory *factory = QmlEngineServices::find<StatusUpdatesPageFactory>(qmlEngine(this));
    // A user id that does not parse, or an engine with no factory, leaves the current page in
    // place and emits nothing.
    if (!user || !factory)
        return;
    MacStatusUpdatesPage::Parts parts = factory->statusUpdatesPageParts(*user);
    // `shell` may be any QObject or null; only a MacShellController adds a session and sections,
    // otherwise the factory's parts are used as they came.
    auto *controller = qobject_cast<MacShellController *>(shell);
    if (controller) {
        parts.session = &controller->session();
        parts.sidebarSections = controller->projectPickerSections();
    }
    adopt(std::make_unique<MacStatusUpdatesPage>(std::move(parts)));
    // The connection's context object is the page, so it ends when the page is destroyed, for
    // example by the next open; each call reads the sections afresh.
    if (controller) {
        // A section renamed or a project moved between sections rearranges the page on screen.
        connect(controller, &MacShellController::projectPickerSectionsChanged, m_page.get(),
                [page = m_page.get(), controller] { page->setSidebarSections(controller->projectPickerSections()); });
    }
}

bool MacStatusUpdatesPageHost::prepareRowMenu(MacTaskContextMenuModel *menu, const QString &taskId)
{
    // Short-circuits to false with no page or no menu; otherwise returns whatever present reports
    // for the page's row menu of taskId.
    return m_page && menu && menu->present(m_page->rowMenu(taskId), m_page->rowMenuActions());
}

void MacStatusUpdatesPageHost::attachDuplication(MacTaskDuplicationCoordinator *coordinator)
{
    // The previous coordinator is detached before the new one is stored, so at most one of them
    // holds this page's duplicator.
    if (m_coordinator)
        m_coordinator->setDuplicator(nullptr);
    m_coordinator = coordinator;
    // With no page yet, the coordinator is stored but is given no duplicator.
    if (m_coordinator && m_page)
        m_coordinator->setDuplicator(&m_page->duplicator());
}

#include "moc_MacStatusUpdatesPageHost.cpp"
