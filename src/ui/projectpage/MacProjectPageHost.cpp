#include "MacProjectPageHost.h"

#include "MacAssigneeRosterModel.h"
#include "design/QmlEngineServices.h"
#include "platform/foundation/UuidText.h"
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
    if (auto *controller = qobject_cast<MacShellController *>(shell))
        parts->session = &controller->session();
    m_page = std::make_unique<MacProjectView>(std::move(*parts));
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
