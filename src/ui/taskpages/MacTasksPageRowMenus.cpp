#include "ui/taskpages/MacTasksPageRowMenus.h"

#include "services/directory/DirectoryStore.h"
#include "store/MacDataStore.h"
#include "ui/taskpages/MacTaskPageActions.h"
#include "ui/taskpages/MacTasksPage.h"
#include "ui/taskpages/MacTasksPageMenuActions.h"
#include "ui/taskrows/MacPeopleByOrganization.h"
#include "viewmodels/tasks/TasksViewModel.h"

#include <QtCore/QPointer>

#include <algorithm>

MacTasksPageRowMenus::MacTasksPageRowMenus(MacTasksPage &page, Services services)
    : m_page(page), m_services(services), m_actions(std::make_unique<MacTasksPageMenuActions>(page, *this))
{
}

MacTasksPageRowMenus::~MacTasksPageRowMenus() = default;

MacTaskMenuActions &MacTasksPageRowMenus::actions()
{
    return *m_actions;
}

std::optional<MacTaskContextMenu> MacTasksPageRowMenus::menuFor(const QString &taskId)
{
    const auto task = m_page.listedTask(taskId);
    if (!task)
        return std::nullopt;
    MacTaskContextMenu menu;
    const bool actsOnPicks = m_page.isSelectMode() && m_page.model().selectedIdSet().contains(task->id);
    menu.targets = actsOnPicks ? m_page.pickedTasks() : QList{*task};
    menu.allowsAssignment = true;
    menu.isExpanded = m_page.isShownExpanded(*task);
    for (const Profile &person : pipelineTargetsOf(*task)) {
        const bool inPipeline = isInPipelineOf(*task, person);
        menu.pipelineActions.append(
            {MacTaskPageActions::pipelineActionLabel(person, inPipeline, m_page.userId()), person, inPipeline});
    }
    menu.roster = assigneeRoster(*task);
    menu.currentOrganizationName = ownOrganizationName();
    if (!m_page.isPerformanceFixture() && m_services.store)
        menu.moveDestinations =
            MacTaskPageActions::taskMoveDestinations(m_services.store->projectsForOwner(m_page.userId()), *task);
    menu.projectPickerSections = m_page.sidebarSections();
    return menu;
}

QList<Profile> MacTasksPageRowMenus::pipelineTargetsOf(const TaskItem &task) const
{
    if (m_page.isPerformanceFixture() || !m_services.directory)
        return {};
    const QList<TasksProjectGroup> &groups = m_page.model().groups();
    const auto group = std::find_if(groups.cbegin(), groups.cend(),
                                    [&](const TasksProjectGroup &g) { return g.project.id == task.projectId; });
    if (group == groups.cend())
        return {};
    return MacTaskPageActions::pipelineActionTargets(task, m_services.directory->pipelineTargets(group->project));
}

bool MacTasksPageRowMenus::isInPipelineOf(const TaskItem &task, const Profile &person) const
{
    if (!m_services.store)
        return false;
    const QList<TaskPipelineRank> ranks = m_services.store->ranksForOwner(m_page.userId()).toList();
    return std::any_of(ranks.cbegin(), ranks.cend(), [&](const TaskPipelineRank &rank) {
        return rank.taskId == task.id && rank.userId == person.id;
    });
}

void MacTasksPageRowMenus::runPipelineEntry(const TaskItem &task, const MacTaskPipelineAction &action)
{
    if (m_page.isPerformanceFixture() || !m_services.pipelineRanks)
        return;
    QPointer<MacTasksPage> page(&m_page);
    QPointer<MacDataStore> store(m_services.store);
    const QUuid owner = m_page.userId();
    MacTasksPageWrites::launch(MacTaskPageActions::runPipelineAction(
        task, action.person, action.isInPipeline,
        [page](const QString &text) {
            if (page)
                page->showStatus(text, true);
        },
        *m_services.pipelineRanks,
        [store, owner](const QList<TaskPipelineRank> &next) {
            if (store)
                store->syncRanks(next, owner);
        }));
}

MacQuickAddPeople MacTasksPageRowMenus::assigneeRoster(const TaskItem &task) const
{
    return splitPeopleByOrganization(m_page.model().assigneeChoices(task), ownOrganizationName(),
                                     m_page.model().projectOrganizationName(task));
}

std::optional<QString> MacTasksPageRowMenus::ownOrganizationName() const
{
    if (m_services.directory && m_services.directory->currentUserProfile())
        return m_services.directory->currentUserProfile()->organizationName;
    return std::nullopt;
}

void MacTasksPageRowMenus::moveTask(const TaskItem &task, const Project &destination)
{
    if (m_page.isPerformanceFixture() || !m_services.moveWriter || !m_services.activityLog)
        return;
    QPointer<MacTasksPage> page(&m_page);
    QPointer<MacDataStore> store(m_services.store);
    auto report = [page](bool isError) {
        return [page, isError](const QString &text) {
            if (page)
                page->showStatus(text, isError);
        };
    };
    MacTaskPageActions::MoveServices services{*m_services.moveWriter,
                                              [store](const TaskItem &moved, const QUuid &earlier) {
                                                  if (store)
                                                      store->upsertMovedTask(moved, earlier);
                                              },
                                              *m_services.activityLog};
    MacTasksPageWrites::launch(MacTaskPageActions::moveTaskToProject(task, destination, m_page.userId(), report(false),
                                                                     report(true), std::move(services)));
}
