#include "MacProjectPageHost.h"

#include "MacAssigneeRosterModel.h"
#include "design/QmlEngineServices.h"
#include "platform/foundation/UuidText.h"
#include "services/directory/DirectoryStore.h"
#include "ui/projectpage/ProjectPageFactory.h"
#include "ui/shell/MacShellController.h"
#include "viewmodels/projects/ProjectDetailViewModel.h"

#include <QtQml/QQmlEngine>

MacProjectPageHost::MacProjectPageHost(QObject *parent) : QObject(parent)
{
}

MacProjectPageHost::~MacProjectPageHost() = default;

void MacProjectPageHost::open(const QString &userId, const QString &projectId, QObject *shell)
{
    const std::optional<QUuid> user = UuidText::parse(userId);
    const std::optional<QUuid> project = UuidText::parse(projectId);
    ProjectPageFactory *factory = QmlEngineServices::find<ProjectPageFactory>(qmlEngine(this));
    if (!user || !project || !factory)
        return;
    std::optional<MacProjectView::Parts> parts = factory->projectPageParts(*user, *project);
    if (!parts)
        return;
    auto *controller = qobject_cast<MacShellController *>(shell);
    if (controller)
        parts->session = &controller->session();
    DirectoryStore *directory = parts->directory;
    m_page = std::make_unique<MacProjectView>(std::move(*parts));
    followHeaderPath(directory, controller);
    connect(m_page.get(), &MacProjectView::bulkAssignRosterChanged, this, &MacProjectPageHost::showBulkAssignRoster);
    emit pageChanged();
}

void MacProjectPageHost::prepareBulkAssign(MacAssigneeRosterModel *roster)
{
    m_bulkAssignRoster = roster;
    showBulkAssignRoster();
}

void MacProjectPageHost::showBulkAssignRoster()
{
    if (m_page && m_bulkAssignRoster && m_page->isSelectMode())
        m_bulkAssignRoster->setRoster(m_page->bulkAssignRoster());
}

void MacProjectPageHost::followHeaderPath(DirectoryStore *directory, MacShellController *shell)
{
    ProjectDetailViewModel *model = m_page->model();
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
