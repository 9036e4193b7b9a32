/*
 * Turns the focused calendar item into read-only properties for the panel, looked up through the
 * view model's projects and directory, and turns the panel's edits into entries on the write
 * queue. Every getter computes from m_item on each read, so itemChanged alone refreshes them all.
 * Title and notes edits go through queuePatch. Assignee changes use the queue's own helpers, and
 * project moves go through MacCalendarProjectItems.
 */
#include "ui/calendar/MacCalendarItemPanelPresenter.h"

#include "design/HexColor.h"
#include "design/ProfileNames.h"
#include "design/ProjectTint.h"
#include "services/directory/DirectoryStore.h"
#include "ui/calendar/MacCalendarEntryStyle.h"
#include "ui/calendar/MacCalendarProjectItems.h"
#include "viewmodels/calendar/CalendarWhenTexts.h"
#include "viewmodels/calendar/TeamCalendarViewModel.h"
#include "viewmodels/calendar/TeamCalendarWriteQueue.h"

#include <QtCore/QVariantMap>

using namespace Qt::StringLiterals;

namespace {

// Absent optional fields become null QVariants rather than empty strings; displayName comes from
// profile_names::displayName.
QVariantMap personMap(const Profile &person)
{
    return {{u"personId"_s, person.id.toString(QUuid::WithoutBraces)},
            {u"name"_s, person.name ? QVariant(*person.name) : QVariant()},
            {u"email"_s, person.email ? QVariant(*person.email) : QVariant()},
            {u"avatar"_s, person.avatar ? QVariant(*person.avatar) : QVariant()},
            {u"displayName"_s, profile_names::displayName(person)}};
}

} // namespace

MacCalendarItemPanelPresenter::MacCalendarItemPanelPresenter(TeamCalendarViewModel &viewModel,
                                                             TeamCalendarWriteQueue &writes, QObject *parent)
    : QObject(parent), m_viewModel(&viewModel), m_writes(writes)
{
    // A directory change can alter names, avatars and the creator, so it re-notifies every item
    // property.
    connect(&viewModel, &TeamCalendarViewModel::directoryChanged, this, &MacCalendarItemPanelPresenter::itemChanged);
}

void MacCalendarItemPanelPresenter::show(const CalendarItem &item)
{
    // The same id with new contents updates the shown item but keeps the drafts and edit modes, so
    // typing in progress survives the refresh. An identical item is ignored.
    const bool another = item.id != m_item.id;
    if (!another && item == m_item)
        return;
    m_item = item;
    if (another) {
        // Another event starts from its stored notes with both edits closed.
        m_notesDraft = item.description.value_or(QString());
        m_isEditingTitle = false;
        m_isEditingNotes = false;
        emit draftChanged();
    }
    emit itemChanged();
}

void MacCalendarItemPanelPresenter::setSidebarSections(std::optional<QList<SidebarSection>> sections)
{
    m_sections = std::move(sections);
    // projectItems reads the sections and shares itemChanged with the other properties.
    emit itemChanged();
}

QString MacCalendarItemPanelPresenter::titleText() const
{
    // An empty title reads as Untitled; rawTitle gives the stored text for the editor.
    return m_item.title.isEmpty() ? u"Untitled"_s : m_item.title;
}

QString MacCalendarItemPanelPresenter::whenText() const
{
    return m_viewModel ? CalendarWhenTexts::calendarItemWhenText(m_item, m_viewModel->calendar()) : QString();
}

QColor MacCalendarItemPanelPresenter::colorLight() const
{
    // A project id the view model does not know yields no project. The colour then falls back to
    // the event's own colour, else blue.
    const auto project =
        hasProject() ? std::optional(m_viewModel->projectsById().value(*m_item.projectId)) : std::nullopt;
    return MacCalendarEntryStyle::calendarEntryColor(CalendarEntry::forItem(m_item, project)).light;
}

QColor MacCalendarItemPanelPresenter::colorDark() const
{
    const auto project =
        hasProject() ? std::optional(m_viewModel->projectsById().value(*m_item.projectId)) : std::nullopt;
    return MacCalendarEntryStyle::calendarEntryColor(CalendarEntry::forItem(m_item, project)).dark;
}

bool MacCalendarItemPanelPresenter::hasProject() const
{
    // True only when the view model is alive, the item names a project and that project is known.
    // The other project getters check this before calling value().
    return m_viewModel && m_item.projectId && m_viewModel->projectsById().contains(*m_item.projectId);
}

QString MacCalendarItemPanelPresenter::projectName() const
{
    // An item without a known project shows as Workspace.
    return hasProject() ? m_viewModel->projectsById().value(*m_item.projectId).name : u"Workspace"_s;
}

QString MacCalendarItemPanelPresenter::projectIcon() const
{
    return hasProject() ? m_viewModel->projectsById().value(*m_item.projectId).icon.value_or(QString()) : QString();
}

QColor MacCalendarItemPanelPresenter::projectTintLight() const
{
    return hasProject() ? projectTintColor(m_viewModel->projectsById().value(*m_item.projectId).color).light : QColor();
}

QColor MacCalendarItemPanelPresenter::projectTintDark() const
{
    return hasProject() ? projectTintColor(m_viewModel->projectsById().value(*m_item.projectId).color).dark : QColor();
}

QVariantList MacCalendarItemPanelPresenter::assignedPeople() const
{
    QVariantList people;
    // With no view model or no directory the list is empty.
    if (!m_viewModel || !m_viewModel->directory())
        return people;
    const QHash<QUuid, Profile> &profiles = m_viewModel->directory()->profilesById();
    for (const QUuid &id : m_item.assigneeIds) {
        const auto found = profiles.constFind(id);
        // Assignee ids without a profile are skipped, so the list can be shorter than
        // assigneeCount.
        if (found != profiles.constEnd())
            people.append(personMap(*found));
    }
    return people;
}

QVariantList MacCalendarItemPanelPresenter::assignMenu() const
{
    QVariantList rows;
    if (!m_viewModel)
        return rows;
    // The assignable people depend on the item's project and organization.
    for (const Profile &person : m_viewModel->assignableProfiles(m_item.projectId, m_item.organizationName))
        rows.append(QVariantMap{{u"personId"_s, person.id.toString(QUuid::WithoutBraces)},
                                {u"text"_s, profile_names::displayName(person)},
                                {u"isAssigned"_s, m_item.assigneeIds.contains(person.id)}});
    return rows;
}

QVariantList MacCalendarItemPanelPresenter::projectItems() const
{
    if (!m_viewModel)
        return {};
    return MacCalendarProjectItems(*m_viewModel, m_writes, m_sections, m_item).rowMaps();
}

bool MacCalendarItemPanelPresenter::hasCreator() const
{
    return m_viewModel && m_viewModel->directory()
        && m_viewModel->directory()->profilesById().contains(m_item.createdBy);
}

QString MacCalendarItemPanelPresenter::creatorText() const
{
    // The creator counts only if the directory holds a profile for createdBy. Otherwise the text
    // is empty and creator() returns an empty map.
    return hasCreator() ? u"Created by "_s
            + profile_names::displayName(m_viewModel->directory()->profilesById().value(m_item.createdBy))
                        : QString();
}

QVariant MacCalendarItemPanelPresenter::creator() const
{
    return hasCreator() ? personMap(m_viewModel->directory()->profilesById().value(m_item.createdBy)) : QVariantMap();
}

void MacCalendarItemPanelPresenter::setNotesDraft(const QString &draft)
{
    // Setting the same text sends no signal.
    if (draft == m_notesDraft)
        return;
    m_notesDraft = draft;
    emit draftChanged();
}

void MacCalendarItemPanelPresenter::beginTitleEdit()
{
    m_isEditingTitle = true;
    emit draftChanged();
}

void MacCalendarItemPanelPresenter::cancelTitleEdit()
{
    m_isEditingTitle = false;
    emit draftChanged();
}

void MacCalendarItemPanelPresenter::commitTitle(const QString &text)
{
    // The edit closes whatever the text is. After trimming, an empty or unchanged title queues
    // nothing: "  Plan " over a stored "Plan" writes nothing.
    m_isEditingTitle = false;
    emit draftChanged();
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty() || trimmed == m_item.title)
        return;
    CalendarItemPatch patch;
    patch.title = CalendarItemPatch::Field<QString>::set(trimmed);
    queuePatch(patch);
}

void MacCalendarItemPanelPresenter::beginNotesEdit()
{
    m_isEditingNotes = true;
    emit draftChanged();
}

void MacCalendarItemPanelPresenter::cancelNotes()
{
    m_isEditingNotes = false;
    m_notesDraft = m_item.description.value_or(QString());
    emit draftChanged();
}

void MacCalendarItemPanelPresenter::saveNotes()
{
    m_isEditingNotes = false;
    emit draftChanged();
    // Trimmed notes equal to the stored ones queue nothing. For example, a draft of spaces over
    // missing notes trims to "" and matches "".
    const QString trimmed = m_notesDraft.trimmed();
    if (trimmed == m_item.description.value_or(QString()))
        return;
    CalendarItemPatch patch;
    // Notes that trim to empty are sent as a null description rather than an empty string.
    patch.description =
        CalendarItemPatch::Field<QString>::set(trimmed.isEmpty() ? std::nullopt : std::optional(trimmed));
    queuePatch(patch);
}

void MacCalendarItemPanelPresenter::toggleAssignee(const QString &personId)
{
    // Both assignee edits are keyed by m_item.id and leave building the change to the queue's
    // helpers.
    m_writes.enqueue(m_item.id, TeamCalendarWriteQueue::toggleAssignee(QUuid(personId)));
}

void MacCalendarItemPanelPresenter::removeAssignee(const QString &personId)
{
    m_writes.enqueue(m_item.id, TeamCalendarWriteQueue::removeAssignee(QUuid(personId)));
}

void MacCalendarItemPanelPresenter::chooseProject(const QString &projectId)
{
    if (m_viewModel)
        MacCalendarProjectItems(*m_viewModel, m_writes, m_sections, m_item).moveToProject(QUuid(projectId));
}

void MacCalendarItemPanelPresenter::chooseNoProject()
{
    if (!m_viewModel)
        return;
    if (const std::optional<QString> refusal =
            MacCalendarProjectItems(*m_viewModel, m_writes, m_sections, m_item).moveToWorkspace())
        emit refused(*refusal);
}

void MacCalendarItemPanelPresenter::queuePatch(CalendarItemPatch patch)
{
    // The patch is fixed now and ignores the item the queue passes in, so it applies as built
    // whatever the stored event looks like by its turn.
    m_writes.enqueue(m_item.id, [patch](const CalendarItem &) { return std::optional(patch); });
}

#include "moc_MacCalendarItemPanelPresenter.cpp"
