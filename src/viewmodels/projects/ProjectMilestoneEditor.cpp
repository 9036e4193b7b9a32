// The project hub's milestones and their writes.
#include "viewmodels/projects/ProjectMilestoneEditor.h"

#include "viewmodels/projects/ProjectHubHost.h"
#include "viewmodels/projects/ProjectHubServices.h"

#include <QtCore/QPointer>

#include <algorithm>

ProjectMilestoneEditor::ProjectMilestoneEditor(std::shared_ptr<ProjectHubServices> hub, ProjectHubHost &host,
                                               QObject *parent)
    : QObject(parent), m_hub(std::move(hub)), m_host(host)
{
}

void ProjectMilestoneEditor::setSteps(QList<TrackerStep> steps)
{
    // An equal list emits nothing, so stepsChanged means a real change.
    if (m_steps == steps)
        return;
    m_steps = std::move(steps);
    emit stepsChanged();
}

QList<TrackerStep> ProjectMilestoneEditor::upNextMilestones() const
{
    // Open steps keep their order in m_steps.
    QList<TrackerStep> open;
    for (const TrackerStep &step : m_steps) {
        if (!step.isCompleted)
            open.append(step);
    }
    return open;
}

QList<TrackerStep> ProjectMilestoneEditor::completedMilestones() const
{
    QList<TrackerStep> done;
    for (const TrackerStep &step : m_steps) {
        if (step.isCompleted)
            done.append(step);
    }
    // Stable, so steps equal in both completion time and position keep their list order.
    std::stable_sort(done.begin(), done.end(), [](const TrackerStep &a, const TrackerStep &b) {
        // An absent completion time counts as the most distant past.
        if (a.completedAt != b.completedAt) {
            // Exactly one is absent: the one with a value sorts first, e.g. a at 10:00 and b
            // without a time gives a before b.
            if (!a.completedAt || !b.completedAt)
                return a.completedAt.has_value();
            return *a.completedAt > *b.completedAt;
        }
        // Equal completion times, including both absent, fall back to position, highest first.
        return a.position > b.position;
    });
    return done;
}

QCoro::Task<> ProjectMilestoneEditor::addMilestone(QString title, std::optional<Timestamp> dueDate,
                                                   std::optional<Timestamp> completedAt,
                                                   std::optional<TrackerStepStoreSource> store)
{
    // The guard tells whether the editor survived the insert's await; the local hub copy keeps the
    // repositories alive meanwhile.
    QPointer<ProjectMilestoneEditor> self(this);
    const std::shared_ptr<ProjectHubServices> hub = m_hub;
    const QString trimmed = title.trimmed();
    // A title that is blank after trimming inserts nothing.
    if (trimmed.isEmpty())
        co_return;
    // One past the highest position, e.g. positions 0, 3, 1 give 4; an empty list starts at 0.
    qint64 position = 0;
    if (!m_steps.isEmpty()) {
        position = std::max_element(m_steps.begin(), m_steps.end(),
                                    [](const TrackerStep &a, const TrackerStep &b) { return a.position < b.position; })
                       ->position
            + 1;
    }
    try {
        // A step given a completion time is inserted already completed.
        const TrackerStep step = co_await hub->steps.insertStep(m_host.project().id, trimmed, position,
                                                                completedAt.has_value(), dueDate, completedAt);
        if (!self)
            co_return;
        // The row reaches the list and the store only once the backend has returned it.
        setSteps(m_steps + QList<TrackerStep>{step});
        if (store)
            store->apply(step);
    } catch (...) {
        if (self)
            m_host.reportFailure(std::current_exception());
    }
}

// Replaces the listed row with the same id, or appends the row when its id is not listed, then
// passes it to the store.
void ProjectMilestoneEditor::upsertMilestone(const TrackerStep &step,
                                             const std::optional<TrackerStepStoreSource> &store)
{
    QList<TrackerStep> steps = m_steps;
    const auto found =
        std::find_if(steps.begin(), steps.end(), [&step](const TrackerStep &listed) { return listed.id == step.id; });
    if (found == steps.end())
        steps.append(step);
    else
        *found = step;
    setSteps(std::move(steps));
    if (store)
        store->apply(step);
}

// Shared tail of the single-step writes: awaits the write, then applies the returned row or
// reports the failure; a vanished editor does neither.
QCoro::Task<> ProjectMilestoneEditor::milestoneUpdate(QCoro::Task<TrackerStep> write,
                                                      std::optional<TrackerStepStoreSource> store)
{
    QPointer<ProjectMilestoneEditor> self(this);
    try {
        const TrackerStep step = co_await std::move(write);
        if (self)
            upsertMilestone(step, store);
    } catch (...) {
        if (self)
            m_host.reportFailure(std::current_exception());
    }
}

QCoro::Task<> ProjectMilestoneEditor::toggleMilestone(TrackerStep step, std::optional<TrackerStepStoreSource> store)
{
    const std::shared_ptr<ProjectHubServices> hub = m_hub;
    // Flips the completion of the step as it was passed in, not of the listed copy.
    QCoro::Task<TrackerStep> write = hub->steps.setCompleted(step.id, !step.isCompleted);
    co_await milestoneUpdate(std::move(write), std::move(store));
}

QCoro::Task<> ProjectMilestoneEditor::renameMilestone(TrackerStep step, QString title,
                                                      std::optional<TrackerStepStoreSource> store)
{
    const std::shared_ptr<ProjectHubServices> hub = m_hub;
    const QString trimmed = title.trimmed();
    // A blank or unchanged title makes no backend call.
    if (trimmed.isEmpty() || trimmed == step.title)
        co_return;
    QCoro::Task<TrackerStep> write = hub->steps.renameStep(step.id, trimmed);
    co_await milestoneUpdate(std::move(write), std::move(store));
}

QCoro::Task<> ProjectMilestoneEditor::setMilestoneDueDate(TrackerStep step, std::optional<Timestamp> dueDate,
                                                          std::optional<TrackerStepStoreSource> store)
{
    const std::shared_ptr<ProjectHubServices> hub = m_hub;
    QCoro::Task<TrackerStep> write = hub->steps.setDueDate(step.id, dueDate);
    co_await milestoneUpdate(std::move(write), std::move(store));
}

QCoro::Task<> ProjectMilestoneEditor::setMilestoneCompletedDate(TrackerStep step, Timestamp completedAt,
                                                                std::optional<TrackerStepStoreSource> store)
{
    const std::shared_ptr<ProjectHubServices> hub = m_hub;
    QCoro::Task<TrackerStep> write = hub->steps.setCompletedAt(step.id, completedAt);
    co_await milestoneUpdate(std::move(write), std::move(store));
}

QCoro::Task<> ProjectMilestoneEditor::deleteMilestone(TrackerStep step, std::optional<TrackerStepStoreSource> store)
{
    QPointer<ProjectMilestoneEditor> self(this);
    const std::shared_ptr<ProjectHubServices> hub = m_hub;
    try {
        // Refuses when no row was deleted, so a milestone that stayed is never shown as gone.
        co_await hub->steps.deleteStep(step.id);
    } catch (...) {
        if (self)
            m_host.reportFailure(std::current_exception());
        co_return;
    }
    // The row leaves the list and the store only after the delete succeeded and only while the
    // editor exists.
    if (!self)
        co_return;
    QList<TrackerStep> steps = m_steps;
    steps.removeIf([&step](const TrackerStep &listed) { return listed.id == step.id; });
    setSteps(std::move(steps));
    if (store)
        store->remove(step.id);
}

#include "moc_ProjectMilestoneEditor.cpp"
