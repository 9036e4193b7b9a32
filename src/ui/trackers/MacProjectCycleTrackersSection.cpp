/*
 * Backs a project page's Trackers card. It owns the project's trackers model, mirrors the model's
 * trackers into a list model of rows, and turns row actions (add, remove, reset, edit, delete)
 * into model calls that run in the background. Each model signal either rebuilds the rows or
 * re-announces the card's tracker, permission or error properties. The section is also the saver
 * for the editor it opens: the editor calls saveTracker, which awaits the model and hands back
 * either nothing or a message. A weak pointer to a shared flag lets a save that outlives the
 * section finish without touching it.
 */
#include "ui/trackers/MacProjectCycleTrackersSection.h"

#include "platform/async/RunToEnd.h"
#include "platform/foundation/UuidText.h"
#include "store/MacDayClock.h"
#include "viewmodels/tasks/MacStoreRevisionHydrator.h"
#include "viewmodels/trackers/CanManageCycleTrackers.h"
#include "viewmodels/trackers/TrackerCycleRules.h"
#include "viewmodels/trackers/TrackersViewModel.h"

#include <algorithm>

namespace {

// The editor is let go from inside its own signal, so it goes once that returns.
void deleteLaterDeleter(MacCycleTrackerEditor *editor)
{
    if (editor)
        editor->deleteLater();
}

} // namespace

MacProjectCycleTrackersSection::MacProjectCycleTrackersSection(Parts parts, QObject *parent)
    : QObject(parent), m_model(std::move(parts.model)), m_viewerOrgName(std::move(parts.viewerOrgName)),
      m_candidates(std::move(parts.candidates)), m_rows(new MacCycleTrackerListModel(this)),
      m_editor(nullptr, deleteLaterDeleter)
{
    // Without a store no hydrator is made, and appear then only hydrates the model.
    if (parts.store)
        m_hydrator = std::make_unique<MacStoreRevisionHydrator>(*parts.store, *m_model);
    // Whenever the start of today moves, the model is hydrated again.
    if (parts.dayClock)
        connect(parts.dayClock, &MacDayClock::startOfTodayChanged, this, [this] { m_model->hydrate(); });
    // The rows are rebuilt before trackersChanged is emitted, so a listener that reads rows or
    // counts already sees the new trackers.
    connect(m_model.get(), &MacProjectCycleTrackersModel::trackersChanged, this, [this] {
        rebuildRows();
        emit trackersChanged();
    });
    connect(m_model.get(), &MacProjectCycleTrackersModel::mutatingChanged, this,
            &MacProjectCycleTrackersSection::permissionChanged);
    // A new project can change both the rows' project colour and who may manage them, so both are
    // refreshed.
    connect(m_model.get(), &MacProjectCycleTrackersModel::projectChanged, this, [this] {
        rebuildRows();
        emit permissionChanged();
    });
    connect(m_model.get(), &MacProjectCycleTrackersModel::errorMessageChanged, this,
            &MacProjectCycleTrackersSection::errorChanged);
    // Builds the first rows from whatever the model already holds.
    rebuildRows();
}

MacProjectCycleTrackersSection::~MacProjectCycleTrackersSection()
{
    *m_alive = false;
}

void MacProjectCycleTrackersSection::setOpen(bool open)
{
    // The early return means openChanged, and with it bandHelp, is emitted only on a real change.
    if (open == m_isOpen)
        return;
    m_isOpen = open;
    emit openChanged();
}

QString MacProjectCycleTrackersSection::bandHelp() const
{
    return m_isOpen ? QStringLiteral("Hide trackers") : QStringLiteral("Show trackers");
}

bool MacProjectCycleTrackersSection::canManage() const
{
    // Nothing is cached here: the permission is worked out on each read from the model's project
    // and user and the viewer's organisation. Any change to these inputs must therefore be
    // followed by permissionChanged.
    return canManageCycleTrackers(m_model->project(), m_model->userId(), m_viewerOrgName);
}

QString MacProjectCycleTrackersSection::addHelp() const
{
    return canManage() ? QStringLiteral("Add tracker")
                       : QStringLiteral("You do not have permission to manage trackers in this project");
}

QString MacProjectCycleTrackersSection::hoveredId() const
{
    return m_hoveredId ? UuidText::upper(*m_hoveredId) : QString();
}

QString MacProjectCycleTrackersSection::deleteMessage() const
{
    if (!m_deleting)
        return {};
    // For a tracker named Posts this reads: Remove “Posts” from this project.
    return QStringLiteral("Remove “") + m_deleting->name + QStringLiteral("” from this project.");
}

QList<MacCycleTrackerListEntry> MacProjectCycleTrackersSection::entriesFor(const QList<CycleTracker> &trackers,
                                                                           const Project &project, Timestamp now,
                                                                           const CalendarContext &calendar)
{
    // Each tracker becomes one row whose key is "t:" plus its upper-case id, and setEntries
    // matches rows on that key. This card has no section or project headings, and unlike the
    // all-trackers page it shows the on-track chip.
    QList<MacCycleTrackerListEntry> entries;
    entries.reserve(trackers.size());
    for (const CycleTracker &tracker : trackers) {
        MacCycleTrackerListEntry row;
        row.kind = MacCycleTrackerListEntry::Kind::tracker;
        row.key = QStringLiteral("t:") + UuidText::upper(tracker.id);
        row.projectId = project.id;
        row.projectColor = project.color;
        row.tracker = tracker;
        // Attention and the due line are both computed against the same `now`, so every row of one
        // rebuild agrees on the moment.
        row.attention = TrackerCycleRules::attention(tracker, now, calendar);
        row.dueLine = TrackerCycleRules::dueLine(tracker, now, calendar);
        row.showsOnTrack = true;
        entries.append(row);
    }
    return entries;
}

void MacProjectCycleTrackersSection::rebuildRows()
{
    const CalendarContext &calendar = m_model->calendar();
    // `now` is read once per rebuild from the model's calendar.
    m_rows->setEntries(entriesFor(m_model->trackers(), m_model->project(), calendar.now(), calendar));
}

void MacProjectCycleTrackersSection::appear()
{
    if (m_hydrator)
        m_hydrator->pageAppeared();
    // Hydrates whether or not there is a hydrator.
    m_model->hydrate();
}

void MacProjectCycleTrackersSection::disappear()
{
    if (m_hydrator)
        m_hydrator->pageDisappeared();
}

const CycleTracker *MacProjectCycleTrackersSection::shownTracker(const QString &trackerId) const
{
    // The lookup goes through the current rows rather than the model, so actions apply to the
    // tracker as it is shown. A malformed id, or one that is no longer listed, gives null. The
    // pointer lives inside m_rows and is only good until the next setEntries.
    const std::optional<QUuid> id = UuidText::parse(trackerId);
    const MacCycleTrackerListEntry *entry = id ? m_rows->trackerEntry(*id) : nullptr;
    return entry ? &entry->tracker : nullptr;
}

void MacProjectCycleTrackersSection::countOn(const QString &trackerId, std::optional<QString> periodKey, qint64 count)
{
    const CycleTracker *tracker = shownTracker(trackerId);
    // Permission is checked here for add, remove and reset alike.
    if (!tracker || !canManage())
        return;
    // The model call runs without being awaited, so this returns at once.
    zelvor::async::runInBackground(m_model->setCount(*tracker, std::move(periodKey), count));
}

void MacProjectCycleTrackersSection::addOne(const QString &trackerId)
{
    // For example, a shown count of 3 requests 4.
    if (const CycleTracker *tracker = shownTracker(trackerId))
        countOn(trackerId, std::nullopt, tracker->currentCount + 1);
}

void MacProjectCycleTrackersSection::removeOne(const QString &trackerId)
{
    // For example, 3 requests 2, and 0 stays 0.
    if (const CycleTracker *tracker = shownTracker(trackerId))
        countOn(trackerId, std::nullopt, std::max<qint64>(tracker->currentCount - 1, 0));
}

void MacProjectCycleTrackersSection::resetPeriod(const QString &trackerId)
{
    const CycleTracker *tracker = shownTracker(trackerId);
    if (!tracker)
        return;
    const CalendarContext &calendar = m_model->calendar();
    // A reset writes 0 against the key of the period now in progress, while add and remove pass no
    // key.
    countOn(trackerId, TrackerCycleRules::periodStartKey(tracker->cycle, calendar.now(), calendar), 0);
}

void MacProjectCycleTrackersSection::updateHover(const QString &trackerId, bool hovering)
{
    const std::optional<QUuid> id = UuidText::parse(trackerId);
    // A malformed id is ignored and leaves the hover as it was.
    if (!id)
        return;
    // A late exit of the row just left never clears the row just entered.
    if (hovering)
        m_hoveredId = id;
    else if (m_hoveredId == id)
        m_hoveredId.reset();
    else
        return;
    emit hoveredIdChanged();
}

void MacProjectCycleTrackersSection::openEditor(std::optional<CycleTracker> tracker)
{
    // Only one editor exists at a time, and a request while one is open is ignored.
    if (m_editor)
        return;
    const bool isPersonal = m_model->isPersonalProject();
    // A personal project is offered no owner candidates. The section itself is passed as the
    // editor's saver.
    m_editor.reset(new MacCycleTrackerEditor(std::move(tracker), isPersonal ? QList<Profile>() : m_candidates,
                                             isPersonal, *this, m_model->calendar().locale()));
    // Queued: the sheet closes itself on the same signal before it is let go.
    connect(m_editor.get(), &MacCycleTrackerEditor::dismissed, this, &MacProjectCycleTrackersSection::closeEditor,
            Qt::QueuedConnection);
    emit editorChanged();
}

void MacProjectCycleTrackersSection::addTracker()
{
    if (canAddTracker())
        openEditor(std::nullopt);
}

void MacProjectCycleTrackersSection::editTracker(const QString &trackerId)
{
    const std::optional<QUuid> id = UuidText::parse(trackerId);
    if (!id || !canManage())
        return;
    // The model's stored copy is preferred, so the editor gets the tracker as stored. The shown
    // row is used only when the model has no stored copy.
    std::optional<CycleTracker> tracker = m_model->storedTracker(*id);
    if (!tracker) {
        if (const CycleTracker *shown = shownTracker(trackerId))
            tracker = *shown;
    }
    if (tracker)
        openEditor(std::move(tracker));
}

void MacProjectCycleTrackersSection::closeEditor()
{
    // A dismiss while a save is running is refused, so the editor stays open until the save ends.
    if (!m_editor || m_editor->saving())
        return;
    m_editor.reset();
    emit editorChanged();
}

QCoro::Task<std::optional<QString>> MacProjectCycleTrackersSection::saveTracker(std::optional<CycleTracker> tracker,
                                                                                MacCycleTrackerDraft draft)
{
    // The shared flag is destroyed with the section, which expires this weak pointer during any
    // await still pending.
    const std::weak_ptr<bool> alive = m_alive;
    const Timestamp now = m_model->calendar().now();
    const bool creating = !tracker.has_value();
    bool saved = false;
    // No tracker means a creation, and otherwise the given tracker is updated.
    if (creating)
        saved = co_await m_model->create(std::move(draft), now);
    else
        saved = co_await m_model->update(*tracker, std::move(draft), now);
    // Once the section is gone, only the saved flag is used and the model is not read.
    if (alive.expired())
        co_return saved ? std::nullopt : std::optional<QString>(saveFailedText);
    if (saved) {
        // Only a creation that left something to say (the project marker was not written)
        // raises the page's alert; an ordinary one speaks for itself in the list.
        if (creating && !m_model->noticeMessage().isEmpty()) {
            const QString notice = m_model->noticeMessage();
            m_model->clearNoticeMessage();
            emit noticeRaised(notice);
        }
        co_return std::nullopt;
    }
    // The editor shows the failure; the card's alert does not show it again.
    const QString message = m_model->errorMessage().isEmpty() ? saveFailedText : m_model->errorMessage();
    m_model->clearErrorMessage();
    co_return message;
}

void MacProjectCycleTrackersSection::requestDelete(const QString &trackerId)
{
    const CycleTracker *tracker = shownTracker(trackerId);
    if (!tracker || !canManage())
        return;
    // A copy is kept, because the row pointer can go stale while the confirmation is up.
    m_deleting = *tracker;
    emit deleteChanged();
}

void MacProjectCycleTrackersSection::confirmDelete()
{
    if (!m_deleting)
        return;
    // The delete targets the id of the confirmed copy. cancelDelete then clears it and emits
    // deleteChanged.
    zelvor::async::runInBackground(m_model->remove(m_deleting->id));
    cancelDelete();
}

void MacProjectCycleTrackersSection::cancelDelete()
{
    // The guard means deleteChanged is emitted only when a delete was pending.
    if (!m_deleting)
        return;
    m_deleting.reset();
    emit deleteChanged();
}

QString MacProjectCycleTrackersSection::errorAlertText() const
{
    return m_model->errorMessage().isEmpty() ? QStringLiteral("Try again.") : m_model->errorMessage();
}

void MacProjectCycleTrackersSection::dismissError()
{
    // The alert goes away through the model's errorMessageChanged, which the constructor forwards
    // as errorChanged.
    m_model->clearErrorMessage();
}

#include "moc_MacProjectCycleTrackersSection.cpp"
