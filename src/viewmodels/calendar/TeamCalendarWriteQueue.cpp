/*
 * Runs event edits one event at a time. `enqueue` appends a patch builder to the event's list and
 * starts a background drain only when none is running. `drain` then works through that list in
 * order: it builds each patch from the view model's stored row when its turn comes, and awaits the
 * view model's update before taking the next. A key in `m_pending` marks a running drain. `isIdle`
 * reads that key, and the drain removes it when it finishes, together with the `idle` signal. The
 * static builders compare against the stored row and return nothing when it already matches.
 */
#include "viewmodels/calendar/TeamCalendarWriteQueue.h"

#include "platform/async/RunToEnd.h"
#include "viewmodels/calendar/TeamCalendarViewModel.h"

TeamCalendarWriteQueue::TeamCalendarWriteQueue(TeamCalendarViewModel &viewModel, QObject *parent)
    : QObject(parent), m_viewModel(&viewModel)
{
}

void TeamCalendarWriteQueue::enqueue(const QUuid &itemId, PatchFor patchFor)
{
    // If the key is present, a drain for this event is already looping and will reach the appended
    // edit, so only an event's first pending edit starts a drain.
    const bool running = m_pending.contains(itemId);
    m_pending[itemId].append(std::move(patchFor));
    if (!running)
        zelvor::async::runInBackground(drain(itemId));
}

QCoro::Task<> TeamCalendarWriteQueue::drain(QUuid itemId)
{
    QPointer<TeamCalendarWriteQueue> self(this);
    // The queue or the view model may be destroyed while an update is awaited, so both guarded
    // pointers are checked on every pass. The list is also read again on each pass, because edits
    // may be appended during the await.
    while (self && m_viewModel && !m_pending.value(itemId).isEmpty()) {
        const PatchFor next = m_pending[itemId].first();
        // An event that is gone takes nothing more; its queued edits would only fail.
        const auto stored = m_viewModel->itemsById().constFind(itemId);
        std::optional<CalendarItemPatch> patch;
        if (stored != m_viewModel->itemsById().constEnd())
            patch = next(*stored);
        // The result is in the view model: its rows on success, its error message otherwise.
        if (patch)
            co_await m_viewModel->updateItem(itemId, *patch);
        if (!self)
            co_return;
        // The key itself stays in `m_pending` until the loop ends, so an edit enqueued during the
        // await joins this drain instead of starting a second one.
        m_pending[itemId].removeFirst();
    }
    if (!self)
        co_return;
    m_pending.remove(itemId);
    emit idle(itemId);
}

namespace {

std::optional<CalendarItemPatch> assigneesPatch(const CalendarItem &latest, QList<QUuid> ids)
{
    // The same ids in the same order write nothing.
    if (ids == latest.assigneeIds)
        return std::nullopt;
    CalendarItemPatch patch;
    patch.assigneeIds = CalendarItemPatch::Field<QList<QUuid>>::set(ids);
    return patch;
}

} // namespace

TeamCalendarWriteQueue::PatchFor TeamCalendarWriteQueue::toggleAssignee(QUuid personId)
{
    return [personId](const CalendarItem &latest) {
        QList<QUuid> ids = latest.assigneeIds;
        if (ids.contains(personId))
            ids.removeAll(personId);
        else
            ids.append(personId);
        return assigneesPatch(latest, ids);
    };
}

TeamCalendarWriteQueue::PatchFor TeamCalendarWriteQueue::removeAssignee(QUuid personId)
{
    return [personId](const CalendarItem &latest) {
        QList<QUuid> ids = latest.assigneeIds;
        ids.removeAll(personId);
        return assigneesPatch(latest, ids);
    };
}

TeamCalendarWriteQueue::PatchFor TeamCalendarWriteQueue::moveToProject(QUuid projectId)
{
    return [projectId](const CalendarItem &latest) -> std::optional<CalendarItemPatch> {
        if (latest.projectId == projectId)
            return std::nullopt;
        CalendarItemPatch patch;
        patch.projectId = CalendarItemPatch::Field<QUuid>::set(projectId);
        return patch;
    };
}

#include "moc_TeamCalendarWriteQueue.cpp"
