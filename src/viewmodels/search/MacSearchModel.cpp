/*
 * Answers the search panel's query in two legs. The store pass synchronously matches the text
 * against the current snapshot's non-archived team projects and their tasks. The server leg runs
 * after a debounce and asks the task and project repositories together, then feeds their answer
 * back into the store pass. Each text change resets the server state and reruns the store pass;
 * for non-empty text it also cancels any pending leg and schedules a fresh one. The pass lists
 * store hits before server hits, caps both for display, and keeps the selection on a listed result
 * or moves it to the first.
 */
#include "viewmodels/search/MacSearchModel.h"

#include "platform/async/Debouncer.h"
#include "platform/async/RunToEnd.h"
#include "platform/async/WhenAllOrCancel.h"
#include "platform/foundation/UuidText.h"
#include "platform/logging/AppLog.h"
#include "platform/logging/LogFormat.h"
#include "services/domain/CancellationRules.h"
#include "services/domain/MembershipRules.h"
#include "services/domain/UserFacingMessage.h"
#include "services/tasks/TaskRepository.h"
#include "services/workspace/ProjectRepository.h"

#include <QtCore/QCollator>
#include <QtCore/QPointer>

#include <algorithm>

using zelvor::async::CancellationToken;
using zelvor::logging::AppLog;
using zelvor::logging::formatLogMessage;

namespace {

// Open before completed, then newest first, then by id.
bool taskOrder(const TaskItem &a, const TaskItem &b)
{
    // A missing completion flag counts as open. Ids compare as upper-case text, so two open tasks
    // created at the same moment still get a fixed order.
    const bool aDone = a.isCompleted.value_or(false);
    const bool bDone = b.isCompleted.value_or(false);
    if (aDone != bDone)
        return !aDone;
    if (a.createdAt != b.createdAt)
        return a.createdAt > b.createdAt;
    return UuidText::upper(a.id) < UuidText::upper(b.id);
}

} // namespace

MacSearchModel::MacSearchModel(const QUuid &userId, TaskStoreSource source, TaskPageEnvironment environment,
                               QObject *parent)
    : QObject(parent), m_userId(userId), m_source(std::move(source)), m_environment(std::move(environment)),
      m_debouncer(m_environment.timers ? new zelvor::async::Debouncer(debounce, m_environment.timers, this)
                                       : new zelvor::async::Debouncer(debounce, this))
{
    connect(m_debouncer, &zelvor::async::Debouncer::fired, this, [this] {
        // A firing after cancelServerLeg finds no leg and does nothing. Otherwise the leg runs
        // detached with the text as it stands now and the token of the leg scheduled last.
        if (!m_serverLeg)
            return;
        zelvor::async::runInBackground(runServerLeg(trimmedQuery(), m_serverLeg->token()));
    });
}

MacSearchModel::~MacSearchModel()
{
    // The search in flight sees its token cancelled and ends without writing.
    cancelServerLeg();
}

void MacSearchModel::setQuery(const QString &query)
{
    // Equal text returns early, so no reset and no pass run.
    if (query == m_query)
        return;
    m_query = query;
    queryChanged();
}

void MacSearchModel::setSelectedId(const std::optional<QString> &id)
{
    if (id == m_selectedId)
        return;
    m_selectedId = id;
    emit selectionChanged();
}

QList<MacSearchResult> MacSearchModel::results() const
{
    return m_taskResults + m_projectResults;
}

std::optional<MacSearchResult> MacSearchModel::selectedResult() const
{
    if (!m_selectedId)
        return std::nullopt;
    for (const MacSearchResult &result : results()) {
        if (result.id() == *m_selectedId)
            return result;
    }
    return std::nullopt;
}

void MacSearchModel::queryChanged()
{
    // The recorded answer belongs to the old text, so it is cleared and announced before the store
    // pass runs.
    m_answeredQuery.reset();
    m_hasServerAnswer = false;
    m_serverFailure.reset();
    emit serverStateChanged();
    if (!trimmedQuery().isEmpty()) {
        // Server hits from the previous text stay and are merged again. The new text filters them
        // until the next answer replaces them.
        runStorePass();
        scheduleServerLeg();
        return;
    }
    // With empty text no leg is scheduled and the server hits are dropped; the store pass then
    // clears the results and the selection.
    cancelServerLeg();
    m_serverTasks.clear();
    m_serverProjects.clear();
    runStorePass();
}

void MacSearchModel::cancelServerLeg()
{
    m_debouncer->cancel();
    if (m_serverLeg)
        m_serverLeg->cancel();
    // Resetting the source is what makes a later debounce firing a no-op.
    m_serverLeg.reset();
}

void MacSearchModel::scheduleServerLeg()
{
    // The pending wait or search is for an older text: it ends without touching anything.
    cancelServerLeg();
    // Each leg gets its own cancellation source, so cancelling one leaves the next untouched.
    m_serverLeg = std::make_unique<zelvor::async::CancellationSource>();
    m_debouncer->schedule();
}

const SearchMatchKey &MacSearchModel::taskKey(const TaskItem &task)
{
    // The match key is cached per task id and rebuilt only when the title changes, so each
    // keystroke does not re-key every task.
    auto cached = m_taskKeys.find(task.id);
    if (cached == m_taskKeys.end() || cached->title != task.title)
        cached = m_taskKeys.insert(task.id, {task.title, SearchMatchKey(task.title)});
    return cached->key;
}

QList<Project> MacSearchModel::visibleTeamProjects(const TaskStoreSnapshot &snapshot) const
{
    QList<Project> visible;
    for (const Project &project : snapshot.projects) {
        // A missing archived flag counts as not archived.
        if (!project.isArchived.value_or(false) && isTeamProject(project))
            visible.append(project);
    }
    return visible;
}

void MacSearchModel::runStorePass()
{
    const QString trimmed = trimmedQuery();
    const TaskStoreSnapshot snapshot = m_source.snapshot();
    m_isStoreReady = snapshot.isReady;
    if (trimmed.isEmpty()) {
        m_taskResults.clear();
        m_projectResults.clear();
        m_taskMatchTotal = 0;
        m_storeMatchCount = 0;
        emit resultsChanged();
        setSelectedId(std::nullopt);
        return;
    }
    const SearchMatchKey queryKey(trimmed);
    // For a duplicated project id the first occurrence wins.
    QHash<QUuid, Project> projectById;
    const QList<Project> visible = visibleTeamProjects(snapshot);
    for (const Project &project : visible) {
        if (!projectById.contains(project.id))
            projectById.insert(project.id, project);
    }

    QList<TaskItem> storeMatches;
    QSet<QUuid> kept;
    const auto consider = [&](const TaskItem &task) {
        // A task counts once, and only if its project is a visible team project. Its first
        // appearance wins, in the order active, focus, then completed by project.
        if (!projectById.contains(task.projectId) || kept.contains(task.id) || !taskKey(task).contains(queryKey))
            return;
        kept.insert(task.id);
        storeMatches.append(task);
    };
    for (const TaskItem &task : snapshot.activeTasks)
        consider(task);
    for (const TaskItem &task : snapshot.focusTasks)
        consider(task);
    for (const StoreList<TaskItem> &tasks : snapshot.completedTasksByProject) {
        for (const TaskItem &task : tasks)
            consider(task);
    }
    // Store hits are sorted by taskOrder; server hits follow them in the server's order.
    std::sort(storeMatches.begin(), storeMatches.end(), taskOrder);
    m_storeMatchCount = static_cast<int>(storeMatches.size());
    QList<TaskItem> matched = storeMatches;
    // Server tasks already found in the store are skipped. For example, 3 store hits plus a server
    // answer of 5, two of them already in the store, give 6 matches.
    for (const TaskItem &task : m_serverTasks) {
        if (projectById.contains(task.projectId) && !kept.contains(task.id) && taskKey(task).contains(queryKey)) {
            kept.insert(task.id);
            matched.append(task);
        }
    }
    // The total counts every match, but at most taskDisplayCap are listed.
    m_taskMatchTotal = static_cast<int>(matched.size());
    m_taskResults.clear();
    for (const TaskItem &task : matched.first(std::min<qsizetype>(matched.size(), taskDisplayCap))) {
        const auto project = projectById.constFind(task.projectId);
        m_taskResults.append(
            MacSearchResult::task(task, project == projectById.cend() ? std::nullopt : std::optional(*project)));
    }

    QList<Project> projectMatches;
    QSet<QUuid> shownProjects;
    for (const Project &project : visible) {
        // Project names are matched with the same key type as task titles.
        if (!shownProjects.contains(project.id) && SearchMatchKey(project.name).contains(queryKey)) {
            shownProjects.insert(project.id);
            projectMatches.append(project);
        }
    }
    // Store project hits sort by name in the calendar's locale, ignoring case. The stable sort
    // keeps snapshot order for equal names.
    QCollator collator(m_environment.calendar.locale());
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    std::stable_sort(projectMatches.begin(), projectMatches.end(),
                     [&](const Project &a, const Project &b) { return collator.compare(a.name, b.name) < 0; });
    // Server projects are appended unsorted and pass the same archive, team and name filters,
    // because they do not come from the visible list.
    for (const Project &project : m_serverProjects) {
        if (shownProjects.contains(project.id) || project.isArchived.value_or(false) || !isTeamProject(project)
            || !SearchMatchKey(project.name).contains(queryKey))
            continue;
        shownProjects.insert(project.id);
        projectMatches.append(project);
    }
    m_projectResults.clear();
    for (const Project &project : projectMatches.first(std::min<qsizetype>(projectMatches.size(), projectDisplayCap)))
        m_projectResults.append(MacSearchResult::project(project));

    qCDebug(AppLog::ui()).noquote() << formatLogMessage(
        u"macOS search \"%{public}s\" store pass: %{public}ld task(s), %{public}ld project(s), server answered "
        u"%{bool,public}d",
        {trimmed, QString::number(m_storeMatchCount), QString::number(m_projectResults.size()),
         m_hasServerAnswer ? QStringLiteral("1") : QStringLiteral("0")});
    emit resultsChanged();

    const QList<MacSearchResult> all = results();
    // The selection stays while its result is still listed. Otherwise it moves to the first
    // result, tasks before projects, or to none when nothing is listed.
    const bool stillListed =
        m_selectedId && std::any_of(all.cbegin(), all.cend(), [&](const auto &r) { return r.id() == *m_selectedId; });
    if (!stillListed)
        setSelectedId(all.isEmpty() ? std::nullopt : std::optional(all.front().id()));
}

QCoro::Task<> MacSearchModel::runServerLeg(QString query, CancellationToken token)
{
    // The QPointer detects the model's destruction while the searches are awaited.
    QPointer<MacSearchModel> self(this);
    QList<QUuid> projectIds;
    // The project ids that scope the task search come from the snapshot taken at the start of the
    // leg.
    for (const Project &project : visibleTeamProjects(m_source.snapshot()))
        projectIds.append(project.id);
    // The repositories stand on the shared client, which outlives this model.
    auto tasks = std::make_shared<TaskRepository>(*m_environment.client);
    auto projects = std::make_shared<ProjectRepository>(*m_environment.client);
    std::exception_ptr failure;
    QList<TaskItem> foundTasks;
    QList<Project> foundProjects;
    // The starts are named here rather than made inside the awaited call: the compiler destroys
    // temporaries of a co_await expression too early.
    const auto searchTasks = [tasks, query, projectIds](CancellationToken) {
        return tasks->searchTasks(query, projectIds, serverTaskLimit);
    };
    const auto searchProjects = [projects, query](CancellationToken) {
        return projects->searchProjects(query, serverProjectLimit);
    };
    // Both searches run together under the leg's token; a failure in either is caught and handled
    // after the staleness check.
    try {
        std::tuple<QList<TaskItem>, QList<Project>> answer =
            co_await zelvor::async::whenAllOrCancel(token, searchTasks, searchProjects);
        foundTasks = std::move(std::get<0>(answer));
        foundProjects = std::move(std::get<1>(answer));
    } catch (...) {
        failure = std::current_exception();
    }
    // A newer keystroke cancelled this leg, or the text moved on: the answer is stale.
    if (!self || token.isCancelled() || trimmedQuery() != query)
        co_return;
    if (failure) {
        // A cancellation ends silently: no message and no answer are recorded.
        if (isCancellationError(failure))
            co_return;
        // A failure still counts as an answer for this text. It records the message, or an empty
        // string when there is none, keeps the earlier server hits and reruns the pass.
        m_serverFailure = userFacingMessage(failure).value_or(QString());
        m_answeredQuery = query;
        m_hasServerAnswer = true;
        emit serverStateChanged();
        runStorePass();
        qCDebug(AppLog::ui()).noquote() << formatLogMessage(
            u"macOS search \"%{public}s\" server leg failed: %{public}s", {query, m_serverFailure.value_or(QString())});
        co_return;
    }
    // A successful answer replaces the earlier server hits before the pass merges them.
    m_serverTasks = std::move(foundTasks);
    m_serverProjects = std::move(foundProjects);
    m_answeredQuery = query;
    m_serverFailure.reset();
    m_hasServerAnswer = true;
    emit serverStateChanged();
    runStorePass();
    qCDebug(AppLog::ui()).noquote() << formatLogMessage(
        u"macOS search \"%{public}s\": %{public}ld from the store, %{public}ld returned by the server, %{public}ld "
        u"of them new, %{public}ld merged, %{public}ld project(s)",
        {query, QString::number(m_storeMatchCount), QString::number(m_serverTasks.size()),
         QString::number(m_taskMatchTotal - m_storeMatchCount), QString::number(m_taskMatchTotal),
         QString::number(m_projectResults.size())});
}

void MacSearchModel::moveSelection(int offset)
{
    // Selection moves in display order and stops at both ends. With no selection, or one that is
    // no longer listed, it counts from the first result: +1 selects the second result, and -1
    // stays on the first.
    const QList<MacSearchResult> all = results();
    if (all.isEmpty())
        return;
    qsizetype current = 0;
    if (m_selectedId) {
        for (qsizetype i = 0; i < all.size(); ++i) {
            if (all[i].id() == *m_selectedId) {
                current = i;
                break;
            }
        }
    }
    const qsizetype next = std::clamp<qsizetype>(current + offset, 0, all.size() - 1);
    setSelectedId(all[next].id());
}

#include "moc_MacSearchModel.cpp"
