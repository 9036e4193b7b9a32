/*
 * Builds a MacProjectView on open from the factory registered on the host's QML engine, then wires
 * it to the shell controller, the directory and the duplicate sheet. The host owns the page and a
 * duplicator that calls the page's model; the coordinator only borrows that duplicator. The header
 * path, sidebar sections and bulk-assign roster are kept in step through connections made at open.
 */
#include "MacProjectPageHost.h"

#include "MacAssigneeRosterModel.h"
#include "MacTaskContextMenuModel.h"
#include "MacTaskDuplicationCoordinator.h"
#include "design/QmlEngineServices.h"
#include "platform/foundation/UuidText.h"
#include "services/directory/DirectoryStore.h"
#include "ui/projectpage/ProjectPageFactory.h"
#include "ui/shell/MacShellController.h"
#include "ui/taskpages/MacPageDuplicator.h"
#include "viewmodels/projects/ProjectDetailViewModel.h"

#include <QtCore/QPointer>
#include <QtQml/QQmlEngine>

#include <stdexcept>

MacProjectPageHost::MacProjectPageHost(QObject *parent) : QObject(parent)
{
}

MacProjectPageHost::~MacProjectPageHost()
{
    // The duplicate sheet may outlive the host: it lets go of the page's duplicator first.
    if (m_coordinator)
        m_coordinator->setDuplicator(nullptr);
}

void MacProjectPageHost::open(const QString &userId, const QString &projectId, QObject *shell)
{
    const std::optional<QUuid> user = UuidText::parse(userId);
    const std::optional<QUuid> project = UuidText::parse(projectId);
    ProjectPageFactory *factory = QmlEngineServices::find<ProjectPageFactory>(qmlEngine(this));
    // An unparsable id or a missing factory leaves the current page as it is and emits nothing.
    if (!user || !project || !factory)
        return;
    std::optional<MacProjectView::Parts> parts = factory->projectPageParts(*user, *project);
    if (!parts)
        return;
    auto *controller = qobject_cast<MacShellController *>(shell);
    if (controller) {
        parts->session = &controller->session();
        parts->sidebarSections = controller->projectPickerSections();
    }
    // The directory pointer is read before the parts are moved into the view.
    DirectoryStore *directory = parts->directory;
    // A second open replaces and destroys the earlier page.
    m_page = std::make_unique<MacProjectView>(std::move(*parts));
    followHeaderPath(directory, controller);
    connect(m_page.get(), &MacProjectView::bulkAssignRosterChanged, this, &MacProjectPageHost::showBulkAssignRoster);
    if (controller)
        followSidebarSections(*controller);
    // The duplicator's lambda keeps a QPointer to the model, so a copy asked for after the model
    // is gone fails with an exception instead of calling a destroyed object.
    const QPointer<ProjectDetailViewModel> model = m_page->model();
    m_duplicator = std::make_unique<MacPageDuplicator>(
        [model](TaskItem task, QString title) -> QCoro::Task<TaskDuplicationOutcome> {
            if (!model)
                throw std::runtime_error("The project was closed before the copy could be made.");
            return model->duplicateTask(std::move(task), std::move(title));
        },
        m_page->toast());
    // A sheet already attached is switched to the new duplicator.
    if (m_coordinator)
        m_coordinator->setDuplicator(m_duplicator.get());
    emit pageChanged();
}

void MacProjectPageHost::followSidebarSections(MacShellController &controller)
{
    // A section renamed, moved or added regroups the row menus' project picker while the page is
    // on screen.
    connect(&controller, &MacShellController::projectPickerSectionsChanged, m_page.get(),
            [page = m_page.get(), shell = &controller] { page->setSidebarSections(shell->projectPickerSections()); });
}

bool MacProjectPageHost::prepareContextMenu(MacTaskContextMenuModel *menu, const QString &taskId)
{
    // False when no page is open or no menu is given, as well as when the menu declines the row.
    return m_page && menu && menu->present(m_page->contextMenuFor(taskId), m_page->menuActions());
}

void MacProjectPageHost::attachDuplication(MacTaskDuplicationCoordinator *coordinator)
{
    // The previous coordinator is detached before the new one takes the duplicator, so only the
    // latest sheet attached here keeps it.
    if (m_coordinator)
        m_coordinator->setDuplicator(nullptr);
    m_coordinator = coordinator;
    if (m_coordinator)
        m_coordinator->setDuplicator(m_duplicator.get());
}

void MacProjectPageHost::prepareBulkAssign(MacAssigneeRosterModel *roster)
{
    m_bulkAssignRoster = roster;
    showBulkAssignRoster();
}

void MacProjectPageHost::showBulkAssignRoster()
{
    // The roster is filled only in select mode; outside it, the popover's roster is left
    // unchanged.
    if (m_page && m_bulkAssignRoster && m_page->isSelectMode())
        m_bulkAssignRoster->setRoster(m_page->bulkAssignRoster());
}

void MacProjectPageHost::followHeaderPath(DirectoryStore *directory, MacShellController *shell)
{
    ProjectDetailViewModel *model = m_page->model();
    // Each show runs once now and again on every change signal, with m_headerPath as context so
    // the connection ends with the host.
    const auto showProject = [this, model] { m_headerPath.setProject(model->project()); };
    showProject();
    connect(model, &ProjectDetailViewModel::projectChanged, &m_headerPath, showProject);
    if (directory) {
        const auto showViewer = [this, directory] {
            const std::optional<Profile> &viewer = directory->currentUserProfile();
            m_headerPath.setViewerOrganizationName(viewer ? viewer->organizationName : std::nullopt);
        };
        showViewer();
        connect(directory, &DirectoryStore::currentUserProfileChanged, &m_headerPath, showViewer);
    }
    if (shell) {
        const auto showSections = [this, shell] { m_headerPath.setSections(shell->projectPickerSections()); };
        showSections();
        connect(shell, &MacShellController::projectPickerSectionsChanged, &m_headerPath, showSections);
    }
}

#include "moc_MacProjectPageHost.cpp"
