/*
 * Holds one project's cycle trackers for a view and sends its create, update, delete and count
 * writes to the backend. refresh picks this project's trackers out of the store snapshot, sorts
 * them, and keeps both the stored rows and copies brought into the period holding now; writes
 * start from the stored rows. Each write coroutine keeps a weak pointer to m_alive and, once it
 * has expired after an await, returns without touching any member. create, update and remove are
 * refused while m_isMutating is set, and successful writes are applied to the shared stores when
 * those are set.
 */
#include "viewmodels/trackers/MacProjectCycleTrackersModel.h"

#include "platform/async/CancelledError.h"
#include "platform/backend/BackendClient.h"
#include "platform/logging/AppLog.h"
#include "services/tasks/CycleTrackerRepository.h"
#include "services/workspace/ProjectRepository.h"
#include "viewmodels/trackers/CanManageCycleTrackers.h"
#include "viewmodels/trackers/TrackerCountWriter.h"
#include "viewmodels/trackers/TrackerCycleRules.h"
#include "viewmodels/trackers/TrackersViewModel.h"

#include <QtCore/QCollator>

#include <algorithm>

using zelvor::logging::AppLog;

namespace {

// Ascending position, then name without regard to case in the user's locale; ties keep the
// store's order.
QList<CycleTracker> inDisplayOrder(QList<CycleTracker> trackers, const QLocale &locale)
{
    QCollator collator(locale);
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    // Example: positions 2 and 1 put 1 first; two trackers at position 0 named "beta" and "Alpha"
    // come out Alpha, beta, and collator-equal names keep store order.
    std::stable_sort(trackers.begin(), trackers.end(), [&](const CycleTracker &a, const CycleTracker &b) {
        if (a.position != b.position)
            return a.position < b.position;
        return collator.compare(a.name, b.name) < 0;
    });
    return trackers;
}

} // namespace

MacProjectCycleTrackersModel::MacProjectCycleTrackersModel(Project project, QUuid userId, Services services,
                                                           QObject *parent)
    : QObject(parent), m_project(std::move(project)), m_userId(userId), m_services(std::move(services))
{
    // Without a backend client both repositories stay null, and every write below returns at once.
    if (m_services.client) {
        m_repository = std::make_shared<CycleTrackerRepository>(*m_services.client);
        m_projectRepository = std::make_shared<ProjectRepository>(*m_services.client);
    }
}

MacProjectCycleTrackersModel::~MacProjectCycleTrackersModel()
{
    *m_alive = false;
}

void MacProjectCycleTrackersModel::refresh(Timestamp now)
{
    if (!m_source)
        return;
    const TaskStoreSnapshot snapshot = m_source->snapshot();
    // Until a source is attached and its snapshot reports both the store and the feeds ready, the
    // trackers shown before are kept.
    if (!snapshot.isReady || !snapshot.feedsReady)
        return;
    QList<CycleTracker> mine;
    for (const CycleTracker &tracker : snapshot.cycleTrackers) {
        if (tracker.projectId == m_project.id)
            mine.append(tracker);
    }
    QList<CycleTracker> raw = inDisplayOrder(std::move(mine), m_services.calendar.locale());
    QList<CycleTracker> current;
    current.reserve(raw.size());
    for (const CycleTracker &tracker : std::as_const(raw))
        current.append(TrackerCycleRules::trackerAsOf(tracker, now, m_services.calendar));
    // Both lists are compared because a new day can change the rolled copies with no stored
    // change; the first ready refresh always signals, since m_isKnown starts false.
    if (raw == m_rawTrackers && current == m_trackers && m_isKnown)
        return;
    m_rawTrackers = std::move(raw);
    m_trackers = std::move(current);
    m_isKnown = true;
    emit trackersChanged();
}

std::optional<CycleTracker> MacProjectCycleTrackersModel::storedTracker(const QUuid &id) const
{
    // Searches the stored rows, not the rolled copies; an id not on this project gives nullopt.
    for (const CycleTracker &tracker : m_rawTrackers) {
        if (tracker.id == id)
            return tracker;
    }
    return std::nullopt;
}

bool MacProjectCycleTrackersModel::isPersonalProject() const
{
    return isPersonalTrackerProject(m_project);
}

void MacProjectCycleTrackersModel::setMutating(bool mutating)
{
    // Each setter signals only on a real change, so repeated calls stay quiet.
    if (mutating == m_isMutating)
        return;
    m_isMutating = mutating;
    emit mutatingChanged();
}

void MacProjectCycleTrackersModel::setErrorMessage(QString message)
{
    if (message == m_errorMessage)
        return;
    m_errorMessage = std::move(message);
    emit errorMessageChanged();
}

void MacProjectCycleTrackersModel::setNoticeMessage(QString message)
{
    if (message == m_noticeMessage)
        return;
    m_noticeMessage = std::move(message);
    emit noticeMessageChanged();
}

void MacProjectCycleTrackersModel::failWith(const std::exception &error)
{
    // Every failure is logged; the message shown is the exception's own text.
    qCDebug(AppLog::ui()) << "tracker write failed" << error.what();
    // A cancelled write is nobody's failure.
    if (!zelvor::async::isCancellation(error))
        setErrorMessage(QString::fromUtf8(error.what()));
}

QCoro::Task<bool> MacProjectCycleTrackersModel::create(MacCycleTrackerDraft draft, Timestamp now)
{
    // Returns false while another create, update or remove is running, or when there is no
    // repository.
    if (m_isMutating || !m_repository)
        co_return false;
    setMutating(true);
    const CycleTrackerRepository::Configuration configuration =
        draft.configuration(std::nullopt, isPersonalProject(), now, m_services.calendar);
    // The new tracker goes after every listed one: positions 0, 3 and 1 give 4, and no trackers
    // gives 0.
    qint64 position = 0;
    for (const CycleTracker &tracker : std::as_const(m_rawTrackers))
        position = std::max(position, tracker.position + 1);

    CycleTrackerRepository::InsertPayload payload;
    payload.id = QUuid::createUuid();
    payload.projectId = m_project.id;
    payload.name = configuration.name;
    payload.unitLabel = configuration.unitLabel;
    payload.target = configuration.target;
    payload.cycle = configuration.cycle;
    payload.monthlyCheckpointWeekday = configuration.monthlyCheckpointWeekday;
    payload.weeklyDueWeekday = configuration.weeklyDueWeekday;
    // With no existing tracker, configuration always sets a period and a count, so these fallbacks
    // do not apply on this path.
    payload.currentPeriodStart = configuration.currentPeriodStart.value_or(QString());
    payload.currentCount = configuration.currentCount.value_or(0);
    payload.assigneeIds = configuration.assigneeIds;
    payload.paceEnabled = configuration.paceEnabled;
    payload.position = position;

    // The weak pointer is taken before the first suspension, and the repository is copied into a
    // shared pointer so it outlives the model during the await.
    const std::weak_ptr<bool> alive = m_alive;
    const std::shared_ptr<CycleTrackerRepository> repository = m_repository;
    std::optional<CycleTracker> inserted;
    try {
        inserted = co_await repository->insertTracker(payload);
    } catch (const std::exception &error) {
        if (!alive.expired())
            failWith(error);
    }
    if (alive.expired())
        co_return inserted.has_value();
    if (!inserted) {
        setMutating(false);
        co_return false;
    }
    // The inserted row goes straight into the shared store, so views reading it see the tracker
    // without waiting.
    if (cycleTrackerStore)
        cycleTrackerStore->apply(*inserted);
    setErrorMessage({});
    setNoticeMessage({});
    // A project already marked as having trackers needs no second write.
    if (m_project.hasTrackers.value_or(false)) {
        setMutating(false);
        co_return true;
    }
    const std::shared_ptr<ProjectRepository> projects = m_projectRepository;
    std::optional<Project> marked;
    // A failed marker write is only logged; the tracker still exists, so the call returns true and
    // shows markerNoticeText rather than an error.
    try {
        marked = co_await projects->setHasTrackers(m_project.id, true);
    } catch (const std::exception &error) {
        qCDebug(AppLog::ui()) << "project tracker marker failed" << error.what();
    }
    if (alive.expired())
        co_return true;
    if (marked) {
        // The returned project replaces the local copy and is pushed to the project store.
        m_project = *marked;
        emit projectChanged();
        if (projectStore)
            projectStore->apply(*marked);
    } else {
        setNoticeMessage(markerNoticeText);
    }
    setMutating(false);
    co_return true;
}

QCoro::Task<bool> MacProjectCycleTrackersModel::update(CycleTracker tracker, MacCycleTrackerDraft draft, Timestamp now)
{
    if (m_isMutating || !m_repository)
        co_return false;
    setMutating(true);
    // The stored row, not the one moved into its current period: a kept cycle keeps its progress.
    const CycleTracker base = storedTracker(tracker.id).value_or(tracker);
    // Example: a monthly tracker saved with its cycle kept gets no period or count, so the update
    // leaves the stored count alone.
    const CycleTrackerRepository::Configuration configuration =
        draft.configuration(base, isPersonalProject(), now, m_services.calendar);
    const std::weak_ptr<bool> alive = m_alive;
    const std::shared_ptr<CycleTrackerRepository> repository = m_repository;
    std::optional<CycleTracker> updated;
    try {
        updated = co_await repository->updateConfiguration(base.id, configuration);
    } catch (const std::exception &error) {
        if (!alive.expired())
            failWith(error);
    }
    if (alive.expired())
        co_return updated.has_value();
    // On failure any message from failWith stays shown, and mutating is cleared either way so the
    // editor can try again.
    if (updated) {
        if (cycleTrackerStore)
            cycleTrackerStore->apply(*updated);
        setErrorMessage({});
    }
    setMutating(false);
    co_return updated.has_value();
}

QCoro::Task<> MacProjectCycleTrackersModel::remove(QUuid id)
{
    if (m_isMutating || !m_repository)
        co_return;
    setMutating(true);
    const std::weak_ptr<bool> alive = m_alive;
    const std::shared_ptr<CycleTrackerRepository> repository = m_repository;
    bool removed = false;
    try {
        // Fails unless the row went, so a refused delete is reported, not shown as done.
        co_await repository->deleteTracker(id);
        removed = true;
    } catch (const std::exception &error) {
        if (!alive.expired())
            failWith(error);
    }
    if (alive.expired())
        co_return;
    // Only a confirmed delete is taken out of the shared store.
    if (removed) {
        if (cycleTrackerStore)
            cycleTrackerStore->remove(id);
        setErrorMessage({});
    }
    setMutating(false);
}

QCoro::Task<> MacProjectCycleTrackersModel::setCount(CycleTracker tracker, std::optional<QString> periodStart,
                                                     qint64 count)
{
    // Count writes do not check m_isMutating, so a count can go out while an edit is saving.
    if (!m_repository)
        co_return;
    // The change is built from the tracker as passed, but it is written against the stored row
    // when this model lists one.
    const TrackerCountChange change = TrackerCountChange::from(tracker, periodStart, count);
    const CycleTracker base = storedTracker(tracker.id).value_or(tracker);
    const std::weak_ptr<bool> alive = m_alive;
    std::optional<CycleTracker> written;
    try {
        written = co_await TrackerCountWriter::write(m_repository, m_services.calendar, base, change);
        // A write that returns nothing without throwing shows countFailedText.
        if (!written && !alive.expired())
            setErrorMessage(countFailedText);
    } catch (const std::exception &error) {
        if (!alive.expired())
            failWith(error);
    }
    if (alive.expired() || !written)
        co_return;
    // On success the written row goes into the store and any earlier error is cleared.
    if (cycleTrackerStore)
        cycleTrackerStore->apply(*written);
    setErrorMessage({});
}

#include "moc_MacProjectCycleTrackersModel.cpp"
