/*
 * Adapts the projects view model to the shell's sidebar interface. Queries and edits forward to
 * the model: the direction enum becomes a down flag, and view-model records are copied into the
 * sidebar's own Group and SectionDeletion types. The constructor relays the model's change signals
 * as the sidebar's signals and turns regroup animations into a duration and a bezier curve. Loads
 * first wait out the network hold and go ahead only if the model's load generation is unchanged
 * across the wait.
 */
#include "app/MacProjectsSidebarBridge.h"

#include "platform/async/WorkHold.h"
#include "platform/desktop/DesktopSettingsPortal.h"
#include "store/MacDataStore.h"
#include "viewmodels/projects/ProjectViewModelFactories.h"
#include "viewmodels/projects/ProjectsViewModel.h"

#include <QtCore/QPointer>

MacProjectsSidebarBridge::MacProjectsSidebarBridge(ProjectsViewModel &projects, MacDataStore &store,
                                                   zelvor::async::WorkHold &networkHold, QObject *parent)
    : MacSidebarProjects(parent), m_projects(projects), m_store(store), m_networkHold(networkHold),
      m_motion(new zelvor::desktop::DesktopSettingsPortal(QDBusConnection::sessionBus(), this))
{
    // Group, count and section changes all map onto the single contentChanged signal, so the
    // sidebar rereads its content on any of them.
    for (auto signal :
         {&ProjectsViewModel::groupsChanged, &ProjectsViewModel::countsChanged, &ProjectsViewModel::sectionsChanged})
        connect(&m_projects, signal, this, &MacSidebarProjects::contentChanged);
    connect(&m_projects, &ProjectsViewModel::canManageLocalProjectsChanged, this,
            &MacSidebarProjects::canManageLocalProjectsChanged);
    connect(&m_projects, &ProjectsViewModel::mutationErrorMessageChanged, this,
            &MacSidebarProjects::mutationErrorMessageChanged);
    // The animation object is split into plain values, its duration in milliseconds and its bezier
    // curve, for the sidebar's signal.
    connect(&m_projects, &ProjectsViewModel::animateNextChange, this,
            [this](const ProjectsRegroupAnimation &animation) {
                emit regroupAnimated(animation.durationMs, animation.bezierCurve());
            });
}

QList<MacSidebarProjects::Group> MacProjectsSidebarBridge::groups() const
{
    QList<Group> groups;
    // Copies each group field by field, keeping the model's order.
    for (const ProjectsGroup &group : m_projects.groups())
        groups.append(Group{group.id, group.label, group.projects, group.isExternal});
    return groups;
}

QList<SidebarSection> MacProjectsSidebarBridge::sections() const
{
    return m_projects.sections();
}

QHash<QUuid, int> MacProjectsSidebarBridge::activeTaskCounts() const
{
    return m_projects.activeTaskCounts();
}

bool MacProjectsSidebarBridge::canManageLocalProjects() const
{
    return m_projects.canManageLocalProjects();
}

std::optional<QString> MacProjectsSidebarBridge::mutationErrorMessage() const
{
    return m_projects.mutationErrorMessage();
}

void MacProjectsSidebarBridge::clearMutationErrorMessage()
{
    m_projects.clearMutationErrorMessage();
}

std::optional<SidebarSection> MacProjectsSidebarBridge::editableSection(const QString &groupId, bool isExternal) const
{
    return m_projects.editableSection(groupId, isExternal);
}

bool MacProjectsSidebarBridge::canMoveSection(const QString &sectionId, Direction direction) const
{
    // Direction::down is passed as true; any other direction is passed as false.
    return m_projects.canMoveSection(sectionId, direction == Direction::down);
}

bool MacProjectsSidebarBridge::canDeleteSection(const QString &sectionId) const
{
    return m_projects.canDeleteSection(sectionId);
}

std::optional<MacSidebarProjects::SectionDeletion>
MacProjectsSidebarBridge::sectionDeletion(const QString &sectionId) const
{
    // With no deletion for the section the result is nullopt; otherwise the four fields are copied
    // as they are.
    const std::optional<ProjectsViewModel::SectionDeletion> deletion = m_projects.sectionDeletion(sectionId);
    if (!deletion)
        return std::nullopt;
    return SectionDeletion{deletion->sectionId, deletion->label, deletion->projectCount, deletion->destinationLabel};
}

std::optional<Project> MacProjectsSidebarBridge::projectWithId(const QUuid &projectId) const
{
    return m_projects.projectWithId(projectId);
}

void MacProjectsSidebarBridge::attach(const QUuid &userId)
{
    // The list may outlive this bridge at teardown: without the motion it animates in full.
    ProjectViewModelFactories::wireProjectsViewModel(
        m_store, m_projects, userId, [motion = QPointer<ProjectsRegroupMotion>(&m_motion)] {
            return motion ? motion->animation() : ProjectsRegroupAnimation::standard();
        });
}

void MacProjectsSidebarBridge::reset()
{
    m_projects.reset();
}

void MacProjectsSidebarBridge::applyProjects(const QList<Project> &projects, const std::optional<Profile> &profile)
{
    m_projects.applyProjects(projects, profile);
}

QCoro::Task<> MacProjectsSidebarBridge::load(bool force)
{
    // A load stopped by the hold check ends quietly without calling the model, so the force flag
    // only matters once the load is let through.
    const bool mayLoad = co_await mayLoadAfterHold();
    if (mayLoad)
        co_await m_projects.load(force);
}

QCoro::Task<> MacProjectsSidebarBridge::loadIfNeeded()
{
    const bool mayLoad = co_await mayLoadAfterHold();
    if (mayLoad)
        co_await m_projects.loadIfNeeded();
}

QCoro::Task<bool> MacProjectsSidebarBridge::mayLoadAfterHold()
{
    // With nothing held the answer is true at once, with no suspension.
    if (!m_networkHold.isHeld())
        co_return true;
    // The QPointer is taken before suspending because the bridge may be destroyed during the wait;
    // it is checked before m_projects is read again.
    const QPointer<MacProjectsSidebarBridge> self(this);
    // Snapshot of the load generation: for example, 4 here and 5 after the wait means something
    // changed the list meanwhile, and the waiting load is skipped.
    const quint64 generation = m_projects.loadGeneration();
    // False from whenReleased means the hold was given up rather than lifted, and the load is
    // dropped.
    const bool released = co_await m_networkHold.whenReleased();
    if (!released || !self)
        co_return false;
    co_return m_projects.loadGeneration() == generation;
}

QCoro::Task<> MacProjectsSidebarBridge::addSection(QString name)
{
    // Not a coroutine: the model's task is returned as it is. The other edits, except
    // deleteProject, work the same way.
    return m_projects.addSection(std::move(name));
}

QCoro::Task<> MacProjectsSidebarBridge::renameSection(QString sectionId, QString name)
{
    return m_projects.renameSection(std::move(sectionId), std::move(name));
}

QCoro::Task<> MacProjectsSidebarBridge::deleteSection(QString sectionId)
{
    return m_projects.deleteSection(std::move(sectionId));
}

QCoro::Task<> MacProjectsSidebarBridge::moveSection(QString sectionId, Direction direction)
{
    return m_projects.moveSection(std::move(sectionId), direction == Direction::down);
}

QCoro::Task<> MacProjectsSidebarBridge::renameProject(Project project, QString name)
{
    return m_projects.renameProject(std::move(project), std::move(name));
}

QCoro::Task<> MacProjectsSidebarBridge::deleteProject(Project project)
{
    // The one edit written as a coroutine; it awaits the model's task instead of returning it.
    co_await m_projects.deleteProject(std::move(project));
}

QCoro::Task<> MacProjectsSidebarBridge::archiveProject(Project project)
{
    return m_projects.archiveProject(std::move(project));
}

QCoro::Task<> MacProjectsSidebarBridge::moveProject(Project project, QString sectionId)
{
    // Only the project's id reaches the model.
    return m_projects.moveProject(project.id, std::move(sectionId));
}

#include "moc_MacProjectsSidebarBridge.cpp"
