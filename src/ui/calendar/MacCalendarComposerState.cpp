/*
 * Keeps the new-event draft over a TeamCalendarViewModel held by QPointer, so each reader falls
 * back to the system calendar, empty lists or no error once the view model is gone. Start and end
 * are stored as Timestamps and read back as days, minutes and half-hour slots through the view
 * model's calendar. Setters emit draftChanged only on a real change. The project picker is rebuilt
 * whenever the view model's entries or directory change. create turns the draft into wire texts
 * and runs the store call in the background, and the saving flag blocks cancel and discard until
 * that call ends.
 */
#include "ui/calendar/MacCalendarComposerState.h"

#include "design/ProfileNames.h"
#include "design/ScaledMetric.h"
#include "platform/async/RunToEnd.h"
#include "platform/logging/AppLog.h"
#include "platform/logging/LogFormat.h"
#include "services/domain/DateTemplateFormat.h"
#include "ui/taskrows/MacPeopleByOrganization.h"
#include "viewmodels/calendar/CalendarWhenTexts.h"
#include "viewmodels/calendar/CalendarWireDate.h"
#include "viewmodels/calendar/MacCalendarDates.h"
#include "viewmodels/calendar/TeamCalendarViewModel.h"

#include <QtCore/QVariantMap>

#include <algorithm>

using namespace Qt::StringLiterals;
using zelvor::logging::AppLog;

namespace {

// One hour in microseconds, the unit Timestamp::addMicros takes.
constexpr qint64 hourMicros = 3600LL * 1'000'000;

// Lowercased, locale-aware order; stable_sort keeps projects whose lowercased names compare equal
// in their incoming order.
QList<Project> sortedByName(QList<Project> projects)
{
    std::stable_sort(projects.begin(), projects.end(), [](const Project &a, const Project &b) {
        return QString::localeAwareCompare(a.name.toLower(), b.name.toLower()) < 0;
    });
    return projects;
}

} // namespace

MacCalendarComposerState::MacCalendarComposerState(TeamCalendarViewModel &viewModel, Timestamp day,
                                                   std::optional<int> hour,
                                                   std::optional<QList<SidebarSection>> sections, QObject *parent)
    : QObject(parent), m_viewModel(&viewModel), m_sections(std::move(sections))
{
    const CalendarContext cal = calendar();
    // Hour 14 gives 14:00 to 16:00 on the local day of `day`; no hour gives 09:00 to 11:00. The
    // opened pair is what hasUnsavedChanges compares against.
    m_start = atMinutes(cal.startOfDay(day), hour.value_or(9) * 60);
    m_end = m_start.addMicros(2 * hourMicros);
    m_openedStart = m_start;
    m_openedEnd = m_end;
    // The error text lives in the view model, so its change is forwarded as this object's
    // errorTextChanged.
    connect(&viewModel, &TeamCalendarViewModel::lastMutationErrorChanged, this,
            &MacCalendarComposerState::errorTextChanged);
    connect(&viewModel, &TeamCalendarViewModel::entriesChanged, this, &MacCalendarComposerState::refreshProjectRows);
    connect(&viewModel, &TeamCalendarViewModel::directoryChanged, this, &MacCalendarComposerState::refreshProjectRows);
    // Fills the picker now, because the connected signals fire only on later changes.
    refreshProjectRows();
}

void MacCalendarComposerState::refreshProjectRows()
{
    if (!m_viewModel)
        return;
    // The source is the name-sorted projects, the viewer's organisation name and the sidebar
    // sections given at construction.
    m_projectRows.setSource(
        {sortedByName(m_viewModel->projectsById().values()), m_viewModel->viewerOrganizationName(), m_sections});
    emit projectPickerChanged();
}

CalendarContext MacCalendarComposerState::calendar() const
{
    return m_viewModel ? m_viewModel->calendar() : CalendarContext::system();
}

Timestamp MacCalendarComposerState::atMinutes(Timestamp date, int minutes) const
{
    const CalendarContext cal = calendar();
    const QDate day = cal.day(date);
    // The minutes split into hour and minute, so 810 gives 13:30 on the local date of `date`.
    const QDateTime local(day, QTime(minutes / 60, minutes % 60), cal.timeZone());
    // The conversion must succeed and the local wall time must exist; otherwise the fallback below
    // is used.
    if (const std::optional<Timestamp> time = Timestamp::fromQDateTime(local); time && local.isValid())
        return *time;
    // A wall time inside a clock change's gap does not exist: the moment as long after midnight.
    return cal.startOfDay(day).addMicros(qint64(minutes) * 60 * 1'000'000);
}

Timestamp MacCalendarComposerState::onDay(Timestamp date, const QDate &day) const
{
    const CalendarContext cal = calendar();
    // Keeps the hour and minute of the local time and drops seconds; if that moment cannot be made
    // on the new day, `date` comes back unchanged.
    const QTime time = cal.localDateTime(date).time();
    return Timestamp::fromQDateTime(QDateTime(day, QTime(time.hour(), time.minute()), cal.timeZone())).value_or(date);
}

void MacCalendarComposerState::setTitle(const QString &title)
{
    if (title == m_title)
        return;
    m_title = title;
    emit draftChanged();
}

void MacCalendarComposerState::setNotes(const QString &notes)
{
    if (notes == m_notes)
        return;
    m_notes = notes;
    emit draftChanged();
}

void MacCalendarComposerState::setAllDay(bool allDay)
{
    if (allDay == m_isAllDay)
        return;
    m_isAllDay = allDay;
    emit draftChanged();
}

QDate MacCalendarComposerState::startDay() const
{
    return calendar().day(m_start);
}

QDate MacCalendarComposerState::endDay() const
{
    return calendar().day(m_end);
}

void MacCalendarComposerState::setStartDay(const QDate &day)
{
    // The end is not moved here, so a start day after the end day is allowed; wireTimes then
    // treats the end as the start.
    if (!day.isValid() || day == startDay())
        return;
    m_start = onDay(m_start, day);
    emit draftChanged();
}

void MacCalendarComposerState::setEndDay(const QDate &day)
{
    // The end's picker offers only days from the start onward.
    if (!day.isValid() || day == endDay() || day < startDay())
        return;
    // The end keeps its time of day, so moving it onto the start's day can put it before the
    // start; a timed create then sends the start as the end.
    m_end = onDay(m_end, day);
    emit draftChanged();
}

QString MacCalendarComposerState::startDayText() const
{
    return formatDateFromTemplate(startDay(), u"yMMMd"_s, calendar().locale());
}

QString MacCalendarComposerState::endDayText() const
{
    return formatDateFromTemplate(endDay(), u"yMMMd"_s, calendar().locale());
}

int MacCalendarComposerState::startMinutes() const
{
    return CalendarWhenTexts::minutesOfDay(m_start, calendar());
}

int MacCalendarComposerState::endMinutes() const
{
    return CalendarWhenTexts::minutesOfDay(m_end, calendar());
}

// A time between two half hours shows no slot as chosen.
int MacCalendarComposerState::startSlot() const
{
    // 13:30 is 810 minutes, which is slot 27; 13:45 gives -1.
    return startMinutes() % 30 == 0 ? startMinutes() / 30 : -1;
}

int MacCalendarComposerState::endSlot() const
{
    return endMinutes() % 30 == 0 ? endMinutes() / 30 : -1;
}

void MacCalendarComposerState::chooseStartMinutes(int minutes)
{
    // The end is reset even when it lay later: 09:00–17:00 with a new start of 10:00 becomes
    // 10:00–11:00. The start keeps its own day.
    m_start = atMinutes(m_start, minutes);
    m_end = m_start.addMicros(hourMicros);
    emit draftChanged();
}

void MacCalendarComposerState::chooseEndMinutes(int minutes)
{
    // The end keeps its own day, so on a later day any minute passes; on the start's day only
    // times after the start do.
    const Timestamp candidate = atMinutes(m_end, minutes);
    if (!(m_start < candidate))
        return;
    m_end = candidate;
    emit draftChanged();
}

bool MacCalendarComposerState::isEndSlotEnabled(int minutes) const
{
    // A start at 10:00 on the same day disables slots 0 to 20, since 20 × 30 = 600 is not after
    // 600.
    return endDay() != startDay() || minutes > startMinutes();
}

QVariantList MacCalendarComposerState::endSlots() const
{
    QVariantList choices;
    const QStringList labels = slotLabels();
    // 48 half-hour slots run from 00:00 (slot 0) to 23:30 (slot 47).
    for (int slot = 0; slot < slotCount; ++slot)
        choices.append(QVariantMap{{u"text"_s, labels[slot]}, {u"enabled"_s, isEndSlotEnabled(slot * 30)}});
    return choices;
}

QStringList MacCalendarComposerState::slotLabels()
{
    // Built once on the first call and shared by every instance, since the labels depend on no
    // draft.
    static const QStringList labels = [] {
        QStringList texts;
        for (int slot = 0; slot < slotCount; ++slot)
            texts.append(CalendarWhenTexts::minutesOfDayLabel(slot * 30));
        return texts;
    }();
    return labels;
}

QString MacCalendarComposerState::whenSummary() const
{
    return CalendarWhenTexts::composerWhenSummary(m_isAllDay, m_start, m_end, calendar());
}

void MacCalendarComposerState::setProjectId(std::optional<QUuid> projectId)
{
    if (projectId == m_projectId)
        return;
    m_projectId = projectId;
    // A new project changes who may be assigned, so assignees outside its people are dropped
    // before the draft signals.
    m_projectRows.setSelectedProjectId(m_projectId);
    pruneAssignees();
    emit draftChanged();
    emit projectPickerChanged();
}

void MacCalendarComposerState::chooseProject(const QString &projectId)
{
    // A null or unparsable id clears the project.
    const QUuid id(projectId);
    setProjectId(id.isNull() ? std::nullopt : std::optional(id));
    // Choosing closes the search: the query is cleared and the picker shows every group again.
    m_projectQuery.clear();
    m_projectRows.setSearchText(m_projectQuery);
    emit projectPickerChanged();
}

std::optional<Project> MacCalendarComposerState::selectedProject() const
{
    if (!m_projectId || !m_viewModel)
        return std::nullopt;
    const auto found = m_viewModel->projectsById().constFind(*m_projectId);
    // An id no longer among the view model's projects reads as no project.
    return found == m_viewModel->projectsById().constEnd() ? std::nullopt : std::optional(*found);
}

std::optional<QString> MacCalendarComposerState::externalOrganizationName() const
{
    const std::optional<Project> project = selectedProject();
    const std::optional<QString> own = m_viewModel ? m_viewModel->viewerOrganizationName() : std::nullopt;
    // External only when both organisation names are present, non-empty and different; any missing
    // or empty name gives none.
    if (!project || !project->organizationName || project->organizationName->isEmpty() || !own || own->isEmpty()
        || *own == *project->organizationName)
        return std::nullopt;
    return project->organizationName;
}

QString MacCalendarComposerState::projectChipLabel() const
{
    const std::optional<Project> project = selectedProject();
    return project ? project->name : u"Workspace"_s;
}

QString MacCalendarComposerState::projectChipHelp() const
{
    if (const std::optional<QString> organization = externalOrganizationName())
        return u"This project belongs to "_s + *organization + u". Only its own members can be assigned."_s;
    return u"Which project this event belongs to"_s;
}

void MacCalendarComposerState::setProjectQuery(const QString &query)
{
    if (query == m_projectQuery)
        return;
    m_projectQuery = query;
    m_projectRows.setSearchText(m_projectQuery);
    emit projectPickerChanged();
}

QString MacCalendarComposerState::projectEmptyText() const
{
    // Text appears only when nothing is listed: no projects at all, or none matching the search.
    if (!projectPickerGroups().isEmpty())
        return {};
    if (!m_viewModel || m_viewModel->projectsById().isEmpty())
        return u"You are not in any project yet."_s;
    return u"No project matches that."_s;
}

double MacCalendarComposerState::projectListHeight() const
{
    const QList<ProjectPickerGroup> &groups = projectPickerGroups();
    qsizetype rows = 0;
    for (const ProjectPickerGroup &group : groups)
        rows += group.projects.size();
    // Each project row is 28, plus one more row, 24 per group heading and 16 padding: two groups
    // with three rows give 28 × 4 + 48 + 16 = 176, capped at 280.
    return std::min(280.0, 28.0 * double(rows + 1) + 24.0 * double(groups.size()) + 16.0);
}

QList<Profile> MacCalendarComposerState::assignablePeople() const
{
    if (!m_viewModel)
        return {};
    // With a project, only the project limits the people; without one, the viewer's organisation
    // name does.
    return m_viewModel->assignableProfiles(m_projectId,
                                           m_projectId ? std::nullopt : m_viewModel->viewerOrganizationName());
}

MacQuickAddPeople MacCalendarComposerState::assigneeGroups() const
{
    const std::optional<Project> project = selectedProject();
    // People are split into team and external by the viewer's and the project's organisation
    // names.
    return splitPeopleByOrganization(assignablePeople(),
                                     m_viewModel ? m_viewModel->viewerOrganizationName() : std::nullopt,
                                     project ? project->organizationName : std::nullopt);
}

void MacCalendarComposerState::toggleAssignee(const QString &personId)
{
    toggleAssignee(QUuid(personId));
}

void MacCalendarComposerState::toggleAssignee(const QUuid &personId)
{
    // Toggling keeps the list free of duplicates, so removeAll removes just the one entry.
    if (m_assigneeIds.contains(personId))
        m_assigneeIds.removeAll(personId);
    else
        m_assigneeIds.append(personId);
    emit draftChanged();
}

void MacCalendarComposerState::pruneAssignees()
{
    QSet<QUuid> allowed;
    for (const Profile &person : assignablePeople())
        allowed.insert(person.id);
    // Reads m_projectId, so setProjectId calls this after storing the new project.
    m_assigneeIds.removeIf([&](const QUuid &id) { return !allowed.contains(id); });
}

QString MacCalendarComposerState::assigneeChipLabel() const
{
    if (m_assigneeIds.isEmpty())
        return u"Assign"_s;
    return QString::number(m_assigneeIds.size()) + u" assigned"_s;
}

QVariantList MacCalendarComposerState::assigneeRows() const
{
    QVariantList rows;
    const MacQuickAddPeople people = assigneeGroups();
    // The badge flag is true only for the external people.
    const auto addPeople = [&](const QList<Profile> &list, bool badge) {
        for (const Profile &person : list)
            rows.append(QVariantMap{{u"kind"_s, u"person"_s},
                                    {u"text"_s, profile_names::displayName(person)},
                                    {u"personId"_s, person.id.toString(QUuid::WithoutBraces)},
                                    {u"isSelected"_s, m_assigneeIds.contains(person.id)},
                                    {u"showsOrgBadge"_s, badge}});
    };
    addPeople(people.team, false);
    // The heading row comes only when there are external people.
    if (!people.external.isEmpty()) {
        rows.append(QVariantMap{{u"kind"_s, u"heading"_s}, {u"text"_s, u"External"_s}});
        addPeople(people.external, true);
    }
    return rows;
}

double MacCalendarComposerState::assigneeListHeight() const
{
    const MacQuickAddPeople people = assigneeGroups();
    const double count = double(people.team.size() + people.external.size());
    // Each person row is 30, with 16 padding, or 40 when the External heading is shown: three team
    // and two external give 30 × 5 + 40 = 190, capped at 300.
    return std::min(300.0, 30.0 * count + (people.external.isEmpty() ? 16.0 : 40.0));
}

bool MacCalendarComposerState::hasUnsavedChanges() const
{
    // A title or notes of only whitespace do not count; any person, a project, all-day or a moved
    // start or end does.
    return !m_title.trimmed().isEmpty() || !m_notes.trimmed().isEmpty() || !m_assigneeIds.isEmpty()
        || m_projectId.has_value() || m_isAllDay || m_start != m_openedStart || m_end != m_openedEnd;
}

bool MacCalendarComposerState::canCreate() const
{
    return !m_title.trimmed().isEmpty() && !m_isSaving;
}

QString MacCalendarComposerState::errorText() const
{
    return m_viewModel ? m_viewModel->lastMutationErrorText() : QString();
}

MacCalendarComposerState::WireTimes MacCalendarComposerState::wireTimes(bool isAllDay, Timestamp start, Timestamp end,
                                                                        const CalendarContext &calendar)
{
    if (isAllDay) {
        // All-day sends noon of the local day; an end on the same or an earlier day sends no end.
        WireTimes times{CalendarWireDate::format(MacCalendarDates::noonOfDay(start, calendar)), std::nullopt};
        if (calendar.day(end) > calendar.day(start))
            times.end = CalendarWireDate::format(MacCalendarDates::noonOfDay(end, calendar));
        return times;
    }
    // Timed: an end before the start is sent as the start, so the span is never negative.
    return {CalendarWireDate::format(start), CalendarWireDate::format(std::max(start, end))};
}

void MacCalendarComposerState::create()
{
    const QString trimmed = m_title.trimmed();
    if (trimmed.isEmpty() || m_isSaving || !m_viewModel)
        return;
    // Saving is set before the background task starts, so create, cancel and discard are refused
    // until it ends.
    setSaving(true);
    const WireTimes times = wireTimes(m_isAllDay, m_start, m_end, calendar());
    qCDebug(AppLog::ui()).noquote() << zelvor::logging::formatLogMessage(
        u"macOS Calendar creating %{public}s: allDay %{bool,public}d, wire start %{public}s, wire end %{public}s",
        {trimmed, m_isAllDay ? u"YES"_s : u"NO"_s, times.start, times.end.value_or(u"nil"_s)});
    zelvor::async::runInBackground(runCreate(trimmed, times), AppLog::ui());
}

QCoro::Task<> MacCalendarComposerState::runCreate(QString title, WireTimes times)
{
    // The state may be destroyed while the store call is awaited; after resuming, nothing of this
    // object is touched unless self still lives.
    QPointer<MacCalendarComposerState> self(this);
    QPointer<TeamCalendarViewModel> viewModel = m_viewModel;
    // The title and times are copies made in create, while notes, all-day, project and assignees
    // are read here at the call; empty notes go as none.
    const bool stored = co_await viewModel->createItem(title, times.start, times.end, m_isAllDay,
                                                       m_notes.isEmpty() ? std::nullopt : std::optional(m_notes),
                                                       m_projectId, m_assigneeIds);
    if (!self)
        co_return;
    // Saving also ends on failure, and the sheet stays open with the view model's error text.
    setSaving(false);
    if (stored) {
        emit created();
        emit closeRequested();
    }
}

void MacCalendarComposerState::cancel()
{
    if (m_isSaving)
        return;
    if (!hasUnsavedChanges()) {
        emit closeRequested();
        return;
    }
    // With unsaved input the sheet stays open and the view asks; keepEditing or discard answers.
    m_isDiscardConfirmPresented = true;
    emit discardConfirmChanged();
}

void MacCalendarComposerState::keepEditing()
{
    m_isDiscardConfirmPresented = false;
    emit discardConfirmChanged();
}

void MacCalendarComposerState::discard()
{
    // The confirm is hidden even while saving, but the sheet closes only when no save is running.
    m_isDiscardConfirmPresented = false;
    emit discardConfirmChanged();
    if (m_isSaving)
        return;
    emit closeRequested();
}

void MacCalendarComposerState::setSaving(bool saving)
{
    if (saving == m_isSaving)
        return;
    m_isSaving = saving;
    // draftChanged goes out as well because canCreate reads the saving flag.
    emit savingChanged();
    emit draftChanged();
}

#include "moc_MacCalendarComposerState.cpp"
