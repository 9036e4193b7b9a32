/*
 * Owns the Tasks page the view shows. It builds it from the parts the engine's TaskPageFactory
 * gives for a parsed user id and list, adding the sidebar sections and session when the shell is a
 * MacShellController. Every page change goes through setPage, which detaches the duplication
 * coordinator, builds a duplicator bound to the new page's model and toast, and reattaches it. The
 * context menu and the bulk assign roster are filled from the current page on request, and the
 * roster is refreshed on each bulkAssignRosterChanged.
 */
#include "MacTasksPageHost.h"

#include "MacAssigneeRosterModel.h"
#include "MacTaskContextMenuModel.h"
#include "MacTaskDuplicationCoordinator.h"
#include "design/QmlEngineServices.h"
#include "platform/foundation/UuidText.h"
#include "ui/shell/MacShellController.h"
#include "ui/taskpages/MacPageDuplicator.h"
#include "ui/taskpages/TaskPageFactory.h"
#include "viewmodels/tasks/TasksViewModel.h"

#include <QtCore/QPointer>
#include <QtQml/QQmlEngine>

#include <stdexcept>

namespace {

std::optional<SmartFilter> filterOf(const QString &taskList)
{
    // "all" gives no filter, the all-tasks surface. Any other id goes through SmartFilter::fromId,
    // whose optional result is passed on as is.
    return taskList == QStringLiteral("all") ? std::nullopt : SmartFilter::fromId(taskList);
}

} // namespace

MacTasksPageHost::MacTasksPageHost(QObject *parent) : QObject(parent)
{
}

MacTasksPageHost::~MacTasksPageHost()
{
    // The duplicate sheet may outlive the host: it lets go of the page's duplicator first.
    setPage(nullptr);
}

void MacTasksPageHost::open(const QString &userId, const QString &taskList, QObject *shell)
{
    const std::optional<QUuid> user = UuidText::parse(userId);
    // The pages stand on what the application gave this host's engine.
    TaskPageFactory *factory = QmlEngineServices::find<TaskPageFactory>(qmlEngine(this));
    // An unparsable user id or an engine without a factory keeps the current page, and no
    // pageChanged is emitted.
    if (!user || !factory)
        return;
    MacTasksPage::Parts parts = factory->tasksPageParts(*user, filterOf(taskList));
    // With any other shell, the sidebar sections and session stay as the factory set them.
    auto *controller = qobject_cast<MacShellController *>(shell);
    if (controller) {
        parts.sidebarSections = controller->projectPickerSections();
        parts.session = &controller->session();
    }
    setPage(std::make_unique<MacTasksPage>(std::move(parts)));
    // Connected only after setPage, because the connection uses the new page as its context.
    if (controller)
        followSidebarSections(*controller);
}

// The new page is the connection's context, so the connection ends with that page and a replaced
// page stops following the shell.
void MacTasksPageHost::followSidebarSections(MacShellController &controller)
{
    // A section renamed, moved or added, or a project moved between sections, regroups the page
    // while it is on screen.
    connect(&controller, &MacShellController::projectPickerSectionsChanged, m_page.get(),
            [page = m_page.get(), shell = &controller] { page->setSidebarSections(shell->projectPickerSections()); });
}

bool MacTasksPageHost::prepareContextMenu(MacTaskContextMenuModel *menu, const QString &taskId)
{
    // False when there is no page or no menu, or when present returns false for the row's menu.
    return m_page && menu && menu->present(m_page->contextMenuFor(taskId), m_page->menuActions());
}

void MacTasksPageHost::prepareBulkAssign(MacAssigneeRosterModel *roster)
{
    // Kept as a QPointer so later roster changes refresh it, and a destroyed roster is skipped.
    m_bulkAssignRoster = roster;
    showBulkAssignRoster();
}

void MacTasksPageHost::showBulkAssignRoster()
{
    if (m_page && m_bulkAssignRoster)
        m_bulkAssignRoster->setRoster(m_page->bulkAssignRoster());
}

void MacTasksPageHost::attachDuplication(MacTaskDuplicationCoordinator *coordinator)
{
    m_coordinator = coordinator;
    if (m_coordinator)
        m_coordinator->setDuplicator(m_duplicator.get());
}

void MacTasksPageHost::setPage(std::unique_ptr<MacTasksPage> page)
{
    // The coordinator lets go of the old duplicator before it is destroyed, and it gets the new
    // one, or null without a page, at the end.
    if (m_coordinator)
        m_coordinator->setDuplicator(nullptr);
    m_duplicator.reset();
    m_page = std::move(page);
    if (m_page) {
        // The lambda captures a QPointer, so a copy asked for after the page's model is gone
        // throws instead of reaching it.
        const QPointer<TasksViewModel> model = &m_page->model();
        m_duplicator = std::make_unique<MacPageDuplicator>(
            [model](TaskItem task, QString title) -> QCoro::Task<TaskDuplicationOutcome> {
                if (!model)
                    throw std::runtime_error("The task list was closed before the copy could be made.");
                return model->duplicateTask(std::move(task), std::move(title));
            },
            m_page->toast());
        // The page is the sender, so this connection goes away with the page that set it up.
        connect(m_page.get(), &MacTasksPage::bulkAssignRosterChanged, this, &MacTasksPageHost::showBulkAssignRoster);
    }
    if (m_coordinator)
        m_coordinator->setDuplicator(m_duplicator.get());
    emit pageChanged();
}

#include "moc_MacTasksPageHost.cpp"
