/*
 * Signs the demo user in to the demo backend, loads one project and its organisation's people, and
 * keeps a TasksViewModel that lists one freshly created task for QML tests. Helpers add updates,
 * attachments and activity through the backend, or change assignees and edit rights through the
 * backend, the page and the store. The stored* getters read the task back from the page by
 * m_taskId. Tasks and attachments are recorded in m_made and m_attached and removed in the
 * destructor, and activity rows are deleted through the service-role client.
 */
#include "TaskDetailPanelFixture.h"

#include "platform/backend/BackendClient.h"
#include "platform/foundation/TimestampText.h"
#include "platform/foundation/UuidText.h"
#include "services/tasks/StatusUpdateRepository.h"
#include "services/tasks/TaskAttachmentRepository.h"
#include "store/MacDataCachePayload.h"
#include "store/MacDataStore.h"

#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>

using zelvor::testing::DemoBackend;

namespace {

// The store's services report the demo user as the current user, so the store holds its data as
// that user's.
MacDataStoreServices storeOfMaya()
{
    MacDataStoreServices services;
    services.currentUserId = [] { return std::optional<QUuid>(DemoBackend::maya); };
    return services;
}

} // namespace

// Members are built in declaration order, so m_client exists before the directory, notifications
// and repository that dereference it.
TaskDetailPanelFixture::TaskDetailPanelFixture()
    : m_client(DemoBackend::signedIn(QStringLiteral("maya"))), m_directory(*m_client),
      m_notifications(*m_client, [] { return std::optional<QUuid>(DemoBackend::maya); }), m_tasks(*m_client),
      m_store(storeOfMaya())
{
    ProjectRepository projects(*m_client);
    // The project is loaded before knowPeople, which reads its organisation name.
    m_project = zelvor::testing::run(projects.fetchProject(DemoBackend::websiteRelaunch));
    knowPeople();
    TaskPageEnvironment environment;
    environment.client = m_client.get();
    environment.store = &m_store;
    environment.directory = &m_directory;
    environment.notifications = &m_notifications;
    environment.currentUserId = [] { return std::optional<QUuid>(DemoBackend::maya); };
    environment.timers = std::make_shared<zelvor::async::SystemTimerSource>();
    // The page is built before makeTask, which regroups it with the new task.
    m_page = std::make_unique<TasksViewModel>(std::nullopt, environment);
    makeTask();
}

TaskDetailPanelFixture::~TaskDetailPanelFixture()
{
    // Attachments are deleted with the signed-in client; tasks and their activity rows are deleted
    // with a service-role client.
    TaskAttachmentRepository attachments(*m_client);
    for (const TaskAttachment &attachment : std::as_const(m_attached))
        zelvor::testing::run(attachments.deleteAttachment(attachment));
    auto admin = DemoBackend::service();
    TaskRepository tasks(*admin);
    for (const QUuid &id : m_made) {
        zelvor::testing::run(tasks.deleteTasks({id}));
        // Only the service role removes activity rows.
        zelvor::testing::run(
            admin->from(QStringLiteral("activity_log")).remove().eq(QStringLiteral("target_id"), id).execute());
    }
}

// Registers the user in the project's organisation with the directory, then loads that
// organisation's members; the organisation name is dereferenced, so the project must have one.
void TaskDetailPanelFixture::knowPeople()
{
    Profile maya;
    maya.id = DemoBackend::maya;
    maya.name = QStringLiteral("Maya Chen");
    maya.role = Profile::Role::pm;
    maya.organizationName = m_project.organizationName;
    zelvor::testing::run(m_directory.activate(maya));
    zelvor::testing::run(m_directory.loadOrganizationMembers(*m_project.organizationName, true));
    m_knowsPeople = true;
}

void TaskDetailPanelFixture::forgetPeople()
{
    // Clearing m_knowsPeople makes the next makeTask load the people again.
    m_directory.invalidateAuthorization();
    m_knowsPeople = false;
}

void TaskDetailPanelFixture::makeTask()
{
    if (!m_knowsPeople)
        knowPeople();
    // Creates the task with its note text, then writes the subtasks (one done, one open) and two
    // links (https and a file address) with separate updates.
    TaskItem task = zelvor::testing::run(m_tasks.createTask(
        QStringLiteral("Panel check"), m_project, {}, 0, std::nullopt, QStringLiteral("Bring the deck"), std::nullopt));
    task.subtasks = QStringLiteral(R"([{"text":"Draft","done":true},{"text":"Review","done":false}])");
    task.description = QStringLiteral(R"([{"url":"https://example.com/spec","title":"Spec"},)"
                                      R"({"url":"file:///etc/passwd","title":"Local file"}])");
    zelvor::testing::run(m_tasks.updateSubtasks(task.id, task.subtasks));
    zelvor::testing::run(m_tasks.updateDescription(task.id, task.description));
    // Recorded for deletion in the destructor.
    m_made.append(task.id);
    // Regroups the page with just this project and task, for the demo user.
    m_page->regroup({m_project}, {task}, m_project.organizationName, DemoBackend::maya);
    // Keeps the id upper-case without braces; the getters parse it back with QUuid.
    m_taskId = task.id.toString(QUuid::WithoutBraces).toUpper();
    emit taskIdChanged();
}

QString TaskDetailPanelFixture::storedSubtasks() const
{
    // Reads the page rather than the backend, and returns an empty string when the page does not
    // list the task.
    const std::optional<TaskItem> task = m_page->taskWithId(QUuid(m_taskId));
    return task ? task->subtasks.value_or(QString()) : QString();
}

QString TaskDetailPanelFixture::storedDueDate() const
{
    const std::optional<TaskItem> task = m_page->taskWithId(QUuid(m_taskId));
    // ISO text of the due date, or empty when there is no task or no due date.
    return task && task->dueDate ? task->dueDate->toQDateTime().toString(Qt::ISODate) : QString();
}

void TaskDetailPanelFixture::addUpdates(int count)
{
    StatusUpdateRepository updates(*m_client);
    // Numbered from 1, so "Update 1" is created first and is the oldest.
    for (int number = 1; number <= count; ++number)
        zelvor::testing::run(
            updates.createUpdate(QUuid(m_taskId), DemoBackend::maya, QStringLiteral("Update %1").arg(number)));
}

void TaskDetailPanelFixture::addAttachment(const QString &name)
{
    // The temporary folder removes itself, with the file, when this method returns, after the
    // upload.
    QTemporaryDir folder;
    QFile file(folder.filePath(name));
    // Throws on a failed open or write, so no empty or missing file is uploaded.
    if (!file.open(QIODevice::WriteOnly) || file.write("Agenda\n") < 0)
        throw std::runtime_error("could not write the file to attach");
    file.close();
    TaskAttachmentRepository attachments(*m_client);
    m_attached.append(
        zelvor::testing::run(attachments.uploadAttachment(file.fileName(), QUuid(m_taskId), DemoBackend::maya)));
}

void TaskDetailPanelFixture::addActivity(int count)
{
    // A year back, so that the shared backend's most recent activity, which other tests read
    // while this one runs, stays theirs.
    const Timestamp first = Timestamp::fromMillis(QDateTime::currentMSecsSinceEpoch()).addSeconds(-366LL * 24 * 3600);
    // All rows go into one array for a single insert.
    Json rows = Json::array();
    for (int number = 1; number <= count; ++number) {
        // Ids are written lower-case, and row n is dated n minutes after the start a year back.
        rows.push_back({{"user_id", UuidText::lowerUtf8(DemoBackend::maya)},
                        {"action", QStringLiteral("added note: Note %1").arg(number).toStdString()},
                        {"target_type", "task"},
                        {"target_id", UuidText::lowerUtf8(QUuid(m_taskId))},
                        {"target_name", "Panel check"},
                        {"created_at", TimestampText::formatBackend(first.addSeconds(60 * number))}});
    }
    auto query = m_client->from(QStringLiteral("activity_log"));
    query.insert(std::move(rows));
    // The insert runs as the signed-in user; the destructor deletes these rows with the service
    // role.
    zelvor::testing::run(m_client->rest().execute(query));
}

QString TaskDetailPanelFixture::storedAssignees() const
{
    const std::optional<TaskItem> task = m_page->taskWithId(QUuid(m_taskId));
    QStringList ids;
    // No task or no assignee list gives an empty string.
    for (const QUuid &id : task ? task->assigneeIds.value_or(QList<QUuid>()) : QList<QUuid>())
        ids.append(id.toString(QUuid::WithoutBraces).toUpper());
    return ids.join(u',');
}

QString TaskDetailPanelFixture::theoId() const
{
    return DemoBackend::theo.toString(QUuid::WithoutBraces).toUpper();
}

void TaskDetailPanelFixture::assign(const QString &personId)
{
    // Throws when the page no longer lists the task.
    std::optional<TaskItem> task = m_page->taskWithId(QUuid(m_taskId));
    if (!task)
        throw std::runtime_error("the page does not list the current task");
    // Makes the person the only assignee, writes that to the backend, then gives the page the same
    // task so both agree.
    task->assigneeIds = QList<QUuid>{QUuid(personId)};
    zelvor::testing::run(m_tasks.updateAssignees(task->id, *task->assigneeIds, m_project));
    m_page->applyTaskUpdate(*task);
}

void TaskDetailPanelFixture::withdrawEditRights()
{
    // A copy of the project with no members and another organisation's name, so the user neither
    // belongs to it nor matches it.
    Project elsewhere = m_project;
    elsewhere.memberIds = QList<QUuid>{};
    elsewhere.organizationName = QStringLiteral("Elsewhere");
    MacDataStore &store = m_store;
    // If the store can hydrate from disk, a payload owned by the user puts the changed project in
    // the store; otherwise it is applied as a local project change.
    if (store.canHydrateFromDisk()) {
        MacDataCachePayload payload;
        payload.ownerId = DemoBackend::maya;
        payload.savedAt = Timestamp::fromMillis(QDateTime::currentMSecsSinceEpoch());
        payload.projects = {elsewhere};
        store.hydrateFromDisk(payload);
    } else {
        store.applyLocalProject(elsewhere, DemoBackend::maya);
    }
    // Lets restoreEditRights do nothing when rights were never withdrawn.
    m_rightsWithdrawn = true;
}

void TaskDetailPanelFixture::restoreEditRights()
{
    if (!m_rightsWithdrawn)
        return;
    // Restored as the loaded project, with the user as its only member.
    Project own = m_project;
    own.memberIds = QList<QUuid>{DemoBackend::maya};
    m_store.applyLocalProject(own, DemoBackend::maya);
    m_rightsWithdrawn = false;
}
