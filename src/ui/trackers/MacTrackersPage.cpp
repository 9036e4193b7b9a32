/*
 * Drives the cross-project Trackers page. It flattens the trackers view model's project groups
 * into section headings, project titles and tracker rows, and tracks hover, load state and a toast
 * for status and load errors. Model signals rebuild the rows or refresh the content texts, the day
 * clock re-hydrates the model, and a new refresh token reloads it. Row actions find the tracker in
 * the current rows and send the model a new count in the background; a small function per action
 * works that count out from the current one.
 */
#include "ui/trackers/MacTrackersPage.h"

#include "platform/async/RunToEnd.h"
#include "platform/foundation/UuidText.h"
#include "platform/logging/AppLog.h"
#include "platform/logging/LogFormat.h"
#include "store/MacDayClock.h"
#include "ui/notifications/MacNotificationsPageTexts.h"
#include "ui/shell/MacShellSession.h"
#include "ui/taskpages/MacFilterProjectSection.h"
#include "ui/taskpages/MacTasksPageToast.h"
#include "viewmodels/trackers/TrackerCycleRules.h"

#include <algorithm>

using zelvor::logging::AppLog;
using zelvor::logging::formatLogMessage;

namespace {

using Section = MacFilterProjectSection<TrackerProjectGroup>;

QString parentKindOf(const Section &section)
{
    switch (section.kind) {
    case ProjectPickerGroup::Kind::personal:
        return QStringLiteral("personal");
    case ProjectPickerGroup::Kind::external:
        return QStringLiteral("externalOrganization");
    case ProjectPickerGroup::Kind::section:
        break;
    }
    // A plain section whose id is "local-flat" reads as "projects", and any other plain section
    // reads as "section".
    return section.id == QStringLiteral("local-flat") ? QStringLiteral("projects") : QStringLiteral("section");
}

qint64 plusOne(qint64 count)
{
    return count + 1;
}

qint64 minusOne(qint64 count)
{
    // Never goes below zero: 0 stays 0.
    return std::max<qint64>(count - 1, 0);
}

qint64 zero(qint64)
{
    // A reset ignores the current count.
    return 0;
}

} // namespace

MacTrackersPage::MacTrackersPage(Parts parts, QObject *parent)
    : QObject(parent), m_userId(parts.userId), m_model(std::move(parts.model)),
      m_viewerOrgName(std::move(parts.viewerOrgName)), m_sidebarSections(std::move(parts.sidebarSections)),
      m_calendar(std::move(parts.calendar)), m_rows(new MacCycleTrackerListModel(this)),
      m_toast(new MacTasksPageToast(this)), m_appearance(parts.store, *m_model)
{
    // The rows are rebuilt before contentChanged is emitted, so the content texts and the rows
    // agree.
    connect(m_model.get(), &TrackersViewModel::groupsChanged, this, [this] {
        rebuildRows();
        emit contentChanged();
    });
    // A change of load state can change every content text. A failure while rows are showing also
    // appears as a toast.
    connect(m_model.get(), &TrackersViewModel::loadStateChanged, this, [this] {
        emit contentChanged();
        showLoadErrorOverRows();
    });
    connect(m_model.get(), &TrackersViewModel::statusChanged, this, [this] {
        // An empty status leaves the current toast as it is.
        if (!m_model->status().isEmpty())
            m_toast->show(m_model->status(), true);
    });
    // Toast changes are re-announced as statusChanged, which covers both status and statusIsError.
    connect(m_toast, &MacTasksPageToast::changed, this, &MacTrackersPage::statusChanged);
    // A new day re-hydrates the model against the calendar's current time, and a new refresh token
    // reloads it fully.
    if (parts.dayClock)
        connect(parts.dayClock, &MacDayClock::startOfTodayChanged, this, &MacTrackersPage::hydrateNow);
    if (parts.session)
        connect(parts.session, &MacShellSession::refreshTokenChanged, this, &MacTrackersPage::refresh);
    rebuildRows();
}

MacTrackersPage::~MacTrackersPage() = default;

QString MacTrackersPage::content() const
{
    // Spinner while idle; rows whenever there are any, also over a refresh or a failed one.
    return MacNotificationsPageTexts::content(m_model->loadState(), m_model->attentionCount() > 0);
}

QString MacTrackersPage::subtitle() const
{
    // The first number counts trackers needing attention, and the second counts project groups.
    return subtitleFor(m_model->attentionCount(), static_cast<int>(m_model->groups().size()));
}

QString MacTrackersPage::messageSymbol() const
{
    // The symbol, title and text all key off the content string "error".
    return content() == QStringLiteral("error") ? QStringLiteral("exclamationmark.triangle")
                                                : QStringLiteral("chart.bar");
}

QString MacTrackersPage::messageTitle() const
{
    return content() == QStringLiteral("error") ? errorTitle : emptyTitle;
}

QString MacTrackersPage::messageText() const
{
    // The error text is the load state's own message.
    return content() == QStringLiteral("error") ? m_model->loadState().message : emptyMessage;
}

QString MacTrackersPage::hoveredId() const
{
    return m_hoveredId ? UuidText::upper(*m_hoveredId) : QString();
}

const QString &MacTrackersPage::status() const
{
    return m_toast->message();
}

bool MacTrackersPage::statusIsError() const
{
    return m_toast->isError();
}

QString MacTrackersPage::subtitleFor(int trackerCount, int projectCount)
{
    // For example, (3, 2) gives "3 quotas needing attention across 2 projects" and (1, 1) gives "1
    // quota needing attention across 1 project". Zero or negative tracker counts give an empty
    // subtitle.
    if (trackerCount < 1)
        return {};
    const QString quotas =
        trackerCount == 1 ? QStringLiteral("1 quota") : QString::number(trackerCount) + QStringLiteral(" quotas");
    const QString projects =
        projectCount == 1 ? QStringLiteral("1 project") : QString::number(projectCount) + QStringLiteral(" projects");
    return quotas + QStringLiteral(" needing attention across ") + projects;
}

QList<MacCycleTrackerListEntry> MacTrackersPage::entriesFor(const QList<TrackerProjectGroup> &groups,
                                                            const std::optional<QString> &viewerOrgName,
                                                            const std::optional<QList<SidebarSection>> &sidebarSections,
                                                            Timestamp now, const CalendarContext &calendar)
{
    // The shared filter helper arranges the groups into sections. It is told how to reach each
    // group's project and that a group counts as its number of trackers.
    const QList<Section> sections = makeFilterProjectSections(
        groups, viewerOrgName, sidebarSections,
        [](const TrackerProjectGroup &group) -> const Project & { return group.project; },
        [](const TrackerProjectGroup &group) { return static_cast<int>(group.trackers.size()); });
    QList<MacCycleTrackerListEntry> entries;
    for (const Section &section : sections) {
        MacCycleTrackerListEntry heading;
        heading.kind = MacCycleTrackerListEntry::Kind::section;
        // Keys take a kind prefix ("s:", "p:" or "t:"), so a heading, a project and a tracker
        // never share a key in setEntries.
        heading.key = QStringLiteral("s:") + section.id;
        heading.title = section.label;
        heading.count = section.itemCount;
        heading.isExternal = section.isExternal;
        entries.append(heading);
        // isFirstInSection is true only for the first project title in each section.
        bool first = true;
        for (const TrackerProjectGroup &group : section.entries) {
            MacCycleTrackerListEntry title;
            title.kind = MacCycleTrackerListEntry::Kind::project;
            title.key = QStringLiteral("p:") + UuidText::upper(group.project.id);
            title.title = group.project.name;
            title.count = static_cast<int>(group.trackers.size());
            title.parentLabel = section.label;
            title.parentKind = parentKindOf(section);
            title.projectIcon = group.project.icon;
            title.projectId = group.project.id;
            title.projectColor = group.project.color;
            title.isFirstInSection = first;
            first = false;
            entries.append(title);
            for (const CycleTracker &tracker : group.trackers) {
                MacCycleTrackerListEntry row;
                row.kind = MacCycleTrackerListEntry::Kind::tracker;
                row.key = QStringLiteral("t:") + UuidText::upper(tracker.id);
                row.projectId = group.project.id;
                row.projectColor = group.project.color;
                row.tracker = tracker;
                row.attention = TrackerCycleRules::attention(tracker, now, calendar);
                row.dueLine = TrackerCycleRules::dueLine(tracker, now, calendar);
                // Unlike the project card, this page never shows the on-track chip.
                row.showsOnTrack = false;
                entries.append(row);
            }
        }
    }
    return entries;
}

void MacTrackersPage::setSidebarSections(std::optional<QList<SidebarSection>> sections)
{
    // Equal sections skip the rebuild.
    if (sections == m_sidebarSections)
        return;
    m_sidebarSections = std::move(sections);
    rebuildRows();
}

void MacTrackersPage::rebuildRows()
{
    // `now` is read once, so every row of one rebuild uses the same moment.
    m_rows->setEntries(entriesFor(m_model->groups(), m_viewerOrgName, m_sidebarSections, m_calendar.now(), m_calendar));
}

void MacTrackersPage::hydrateNow()
{
    m_model->hydrate(m_calendar.now());
}

void MacTrackersPage::showLoadErrorOverRows()
{
    // With rows on screen a failed load keeps them and says so briefly; without, the error state
    // says it.
    if (m_model->loadState().is(TaskViewLoadState::Kind::error) && m_model->attentionCount() > 0)
        m_toast->show(m_model->loadState().message, true);
}

void MacTrackersPage::appear()
{
    // The appearance helper is handed a mount callback, which logs and then repeats any load error
    // over the rows, and the loader it calls when a load is needed.
    m_appearance.appear(
        [this] {
            logMount();
            showLoadErrorOverRows();
        },
        [this] { return m_model->loadIfNeeded(); });
}

void MacTrackersPage::disappear()
{
    m_appearance.disappear();
}

void MacTrackersPage::refresh()
{
    // Reloads unconditionally, whatever the current load state.
    zelvor::async::runInBackground(m_model->load());
}

void MacTrackersPage::countOn(const QString &trackerId, std::optional<QString> periodKey, qint64 (*count)(qint64))
{
    const std::optional<QUuid> id = UuidText::parse(trackerId);
    // A malformed id, or a tracker that is no longer listed, does nothing.
    const MacCycleTrackerListEntry *entry = id ? m_rows->trackerEntry(*id) : nullptr;
    if (!entry)
        return;
    // The tracker is copied before the call, because the entry pointer belongs to m_rows. For
    // example, a count of 3 with minusOne requests 2.
    const CycleTracker tracker = entry->tracker;
    zelvor::async::runInBackground(m_model->setCount(tracker, std::move(periodKey), count(tracker.currentCount)));
}

void MacTrackersPage::addOne(const QString &trackerId)
{
    countOn(trackerId, std::nullopt, plusOne);
}

void MacTrackersPage::removeOne(const QString &trackerId)
{
    countOn(trackerId, std::nullopt, minusOne);
}

void MacTrackersPage::resetPeriod(const QString &trackerId)
{
    const std::optional<QUuid> id = UuidText::parse(trackerId);
    // The entry is looked up here only for its cycle, and countOn finds it again.
    const MacCycleTrackerListEntry *entry = id ? m_rows->trackerEntry(*id) : nullptr;
    if (!entry)
        return;
    countOn(trackerId, TrackerCycleRules::periodStartKey(entry->tracker.cycle, m_calendar.now(), m_calendar), zero);
}

void MacTrackersPage::updateHover(const QString &trackerId, bool hovering)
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

void MacTrackersPage::logMount() const
{
    // The arguments fill the placeholders in order: the user, the view model's address as a
    // number, 1 or 0 for loaded, the group count, and the attention count logged as rows.
    qCDebug(AppLog::ui()).noquote() << formatLogMessage(
        u"macOS Trackers mounted, user %{public}s, vm %{public}lu, warm %{bool,public}d, groups %{public}ld, rows "
        u"%{public}ld",
        {UuidText::upper(m_userId), QString::number(reinterpret_cast<quintptr>(m_model.get())),
         m_model->loadState().is(TaskViewLoadState::Kind::loaded) ? QStringLiteral("1") : QStringLiteral("0"),
         QString::number(m_model->groups().size()), QString::number(m_model->attentionCount())});
}

#include "moc_MacTrackersPage.cpp"
