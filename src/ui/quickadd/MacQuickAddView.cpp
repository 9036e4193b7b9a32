/*
 * Drives the macOS quick-add sheet: it wraps a shared QuickAddViewModel draft, turns its state
 * into labels, help texts and QML row models, and turns user actions back into draft edits. Draft
 * signals run refreshPeople and refreshRows, which rebuild the roster, the lane candidates, the
 * cached suggestion candidates and the chip lists before changed is emitted. Title edits look for
 * a token under the caret (a mention first, then a plain token) and fill the suggestion list,
 * whose highlight and application follow keys and clicks. Submission and first load run as
 * background coroutines that keep the draft alive and check after each await that the view still
 * exists.
 */
#include "ui/quickadd/MacQuickAddView.h"

#include "platform/async/RunToEnd.h"
#include "platform/foundation/CalendarWallTime.h"
#include "platform/foundation/UuidText.h"
#include "platform/logging/AppLog.h"
#include "services/directory/DirectoryStore.h"
#include "services/domain/DateTemplateFormat.h"
#include "services/domain/MembershipRules.h"
#include "services/domain/ProjectPickerGrouping.h"
#include "store/MacDataStore.h"
#include "ui/quickadd/MacQuickAddSuggestionRow.h"
#include "ui/quickadd/MacQuickAddTexts.h"
#include "ui/taskrows/MacPeopleByOrganization.h"

#include <QtCore/QPointer>

using zelvor::logging::AppLog;

// m_peopleProjectId starts at the draft's project, so a later peopleInputsChanged closes
// suggestions only when the project really moved; the final refreshPeople fills the roster and
// rows before QML first reads them.
MacQuickAddView::MacQuickAddView(Parts parts, QObject *parent)
    : QObject(parent), m_userId(parts.userId), m_lockedPersonalLabel(std::move(parts.lockedPersonalProjectLabel)),
      m_lockedLaneUserId(parts.lockedPipelineLaneUserId), m_model(std::move(parts.model)), m_store(parts.store),
      m_sections(std::move(parts.projectPickerSections)), m_calendar(std::move(parts.calendar)),
      m_peopleProjectId(m_model->projectId())
{
    // Parented, so that QML, which reads them from the blocks, never takes them as its own.
    for (MacQuickAddRowModel &rows : m_sectionRows)
        rows.setParent(this);
    // A draft change rebuilds the chip rows before changed is emitted, so QML never reads rows
    // that lag behind the draft.
    connect(m_model.get(), &QuickAddViewModel::changed, this, [this] {
        refreshRows();
        emit changed();
    });
    // Title changes only notify: the rows read nothing from the title, and editTitle handles
    // suggestions itself.
    connect(m_model.get(), &QuickAddViewModel::textChanged, this, &MacQuickAddView::changed);
    connect(m_model.get(), &QuickAddViewModel::peopleInputsChanged, this, [this] {
        // A new project closes what the old one suggested. A change to the offered projects alone
        // (a colleague editing any of them) leaves the list the user is choosing from as it is.
        const bool newProject = m_model->projectId() != m_peopleProjectId;
        m_peopleProjectId = m_model->projectId();
        if (newProject)
            closeSuggestions();
        refreshPeople();
    });
    // A directory update can change who may be mentioned, so the roster is rebuilt first and the
    // pass for the token still under the caret then runs again.
    connect(m_model.get(), &QuickAddViewModel::directoryChanged, this, [this] {
        refreshPeople();
        suggestAgainForPeople();
    });
    // Each store revision asks the draft to hydrate; the model is the connection's context, so the
    // connection ends with the model.
    if (m_store)
        connect(m_store, &MacDataStore::revisionChanged, m_model.get(), [model = m_model.get()] { model->hydrate(); });
    refreshPeople();
}

MacQuickAddView::~MacQuickAddView() = default;

CalendarContext MacQuickAddView::calendar() const
{
    // Without a provider the system calendar is used; the provider is called on every read, so
    // each read gets the calendar as it is at that moment.
    return m_calendar ? m_calendar() : CalendarContext::system();
}

bool MacQuickAddView::hasUnsavedInput() const
{
    const QuickAddViewModel &m = *m_model;
    // In a lane-locked sheet, assignees and lanes are not counted as the user's input; a title or
    // note counts only when it has text other than whitespace.
    return !m.title().trimmed().isEmpty() || !m.notes().trimmed().isEmpty()
        || (!m_lockedLaneUserId && !m.assigneeIds().isEmpty()) || m.dueDate() || m.recurrenceFrequency()
        || (!m_lockedLaneUserId && !m.pipelineUserIds().isEmpty());
}

QString MacQuickAddView::notice() const
{
    return MacQuickAddTexts::removedPeopleNotice(m_model->droppedAssignees(), m_model->selectedProject());
}

QString MacQuickAddView::status() const
{
    const TaskViewLoadState &state = m_model->loadState();
    // Only an error load state yields text; every other state shows nothing.
    return state.is(TaskViewLoadState::Kind::error) ? state.message : QString();
}

QString MacQuickAddView::projectLabel() const
{
    // A locked personal label wins over any selected project.
    if (m_lockedPersonalLabel)
        return *m_lockedPersonalLabel;
    if (const std::optional<Project> project = m_model->selectedProject())
        return project->name;
    return QStringLiteral("Choose project");
}

QString MacQuickAddView::projectHelp() const
{
    return MacQuickAddTexts::projectChipHelp(m_lockedPersonalLabel, externalOrganizationName());
}

QString MacQuickAddView::assigneeLabel() const
{
    return MacQuickAddTexts::assigneeSummary(m_model->assigneeIds().size());
}

QString MacQuickAddView::assigneeHelp() const
{
    return MacQuickAddTexts::assigneeChipHelp(m_lockedLaneUserId.has_value(), m_model->projectId().has_value());
}

QString MacQuickAddView::dueLabel() const
{
    return MacQuickAddTexts::dueLabel(m_model->dueDate(), calendar());
}

QString MacQuickAddView::repeatLabel() const
{
    return MacQuickAddTexts::repeatLabel(m_model->recurrenceFrequency());
}

QString MacQuickAddView::repeatHelp() const
{
    return MacQuickAddTexts::repeatHelp(dueSet());
}

bool MacQuickAddView::noteSet() const
{
    return MacQuickAddTexts::hasNote(m_model->notes());
}

QString MacQuickAddView::noteHelp() const
{
    return MacQuickAddTexts::noteSummary(m_model->notes());
}

void MacQuickAddView::setProjectQuery(const QString &query)
{
    // An unchanged query does nothing, so setting the same text again neither rebuilds rows nor
    // notifies.
    if (query == m_projectQuery)
        return;
    m_projectQuery = query;
    refreshRows();
    emit changed();
}

QString MacQuickAddView::projectEmptyText() const
{
    return m_model->projects().isEmpty() ? QStringLiteral("You are not in any project yet.")
                                         : QStringLiteral("No project matches that.");
}

QString MacQuickAddView::assigneeEmptyText() const
{
    return m_roster.isEmpty() ? QStringLiteral("Nobody can be assigned on this project yet.") : QString();
}

std::optional<QString> MacQuickAddView::externalOrganizationName(const std::optional<Project> &project) const
{
    // Only a project the draft calls external has an organisation to name, and that name may
    // itself be absent.
    if (!project || !m_model->isExternal(*project))
        return std::nullopt;
    return project->organizationName;
}

std::optional<QString> MacQuickAddView::externalOrganizationName() const
{
    return externalOrganizationName(m_model->selectedProject());
}

void MacQuickAddView::refreshPeople()
{
    const std::optional<Project> project = m_model->selectedProject();
    // A lane-locked sheet offers nobody for assignment.
    if (m_lockedLaneUserId) {
        m_roster = {};
    } else {
        // The selected project's organisation is the context for splitting candidates into team
        // and external people.
        const std::optional<QString> context = project ? project->organizationName : std::nullopt;
        m_roster = splitPeopleByOrganization(m_model->assigneeCandidates(), m_model->userOrgName(), context);
    }
    // When isLocked is true or no project is selected, there are no lane candidates.
    m_laneCandidates = (isLocked() || !project) ? QList<Profile>{} : m_model->laneCandidates(*project);
    // Kept for every keystroke until the people or projects on offer change.
    m_candidates = MacQuickAddCandidates(
        m_roster,
        m_lockedPersonalLabel
            ? QList<ProjectPickerGroup>{}
            : makeProjectPickerGroups(m_model->projects(), m_model->userOrgName(), m_sections, QString(), false)
                  .groups);
    // Rows are rebuilt here too, because lane chips and assignee rows read the roster and lane
    // candidates just recomputed.
    refreshRows();
    emit changed();
}

// Copies the draft's current picks, the viewer and the cached candidates into one value, which
// suggestions() then reads from.
MacQuickAddActions MacQuickAddView::suggestionContext() const
{
    MacQuickAddActions actions;
    actions.laneCandidates = m_laneCandidates;
    actions.assigneeIds = m_model->assigneeIds();
    actions.placedUserIds = m_model->pipelineUserIds();
    actions.viewerId = m_userId;
    actions.dueDate = m_model->dueDate();
    actions.selectedProjectId = m_model->projectId();
    actions.candidates = m_candidates;
    return actions;
}

void MacQuickAddView::editTitle(const QString &text, int cursor)
{
    const QString previous = m_model->title();
    // An unchanged title, such as the field echoing back the model's own text, starts no
    // suggestion pass.
    if (text == previous)
        return;
    m_model->setTitle(text);
    // The field knows where its caret is; the guess from the edit is kept for when it does not.
    const int caret = cursor >= 0 ? quickAddCaretFromCursor(text, cursor) : caretAfterEdit(previous, text);
    // Title and caret are remembered so suggestAgainForPeople can replay the pass when people
    // arrive later.
    m_suggestedTitle = text;
    m_suggestedCaret = caret;
    suggestAt(text, caret);
}

void MacQuickAddView::suggestAgainForPeople()
{
    // People, their lanes and the viewer's own role can arrive after the token was typed: the
    // token still under the caret is offered what they allow now.
    if (m_suggestedCaret >= 0 && m_model->title() == m_suggestedTitle)
        suggestAt(m_suggestedTitle, m_suggestedCaret);
}

void MacQuickAddView::suggestAt(const QString &text, int caret)
{
    // A locked sheet offers no mentions; a mention that matches nobody falls through to
    // plain-token suggestions for the same text.
    if (!isLocked()) {
        if (const std::optional<MacQuickAddToken> mention = mentionToken(text, caret)) {
            QList<MacQuickAddSuggestion> people =
                mentionSuggestions(mention->query, m_model->assigneeIds(), m_candidates);
            if (!people.isEmpty()) {
                showSuggestions(*mention, std::move(people));
                return;
            }
        }
    }
    const std::optional<MacQuickAddToken> plain = plainToken(text, caret);
    // With no token under the caret, any open list closes.
    if (!plain) {
        closeSuggestions();
        return;
    }
    QList<MacQuickAddSuggestion> found = suggestionContext().suggestions(plain->query);
    if (found.isEmpty())
        closeSuggestions();
    else
        showSuggestions(*plain, std::move(found));
}

void MacQuickAddView::showSuggestions(MacQuickAddToken token, QList<MacQuickAddSuggestion> suggestions)
{
    // Each new list starts with its first suggestion highlighted.
    m_token = std::move(token);
    m_suggestions = std::move(suggestions);
    m_suggestionIndex = 0;
    refreshSuggestionRows();
    emit changed();
    emit suggestionsShown();
}

void MacQuickAddView::closeSuggestions()
{
    // Returns early when nothing is open, so repeated closes emit no changed.
    if (!m_token && m_suggestions.isEmpty())
        return;
    m_token.reset();
    m_suggestions.clear();
    m_suggestionIndex = 0;
    refreshSuggestionRows();
    emit changed();
}

bool MacQuickAddView::moveHighlight(int delta)
{
    if (!isShowingSuggestions())
        return false;
    const int n = int(m_suggestions.size());
    // Wraps both ways: with 3 suggestions, a delta of -1 from index 0 gives ((0 - 1) % 3 + 3) % 3
    // = 2, and +1 from index 2 gives 0; adding n brings C++'s negative remainder back into range.
    m_suggestionIndex = ((m_suggestionIndex + delta) % n + n) % n;
    refreshSuggestionRows();
    emit changed();
    return true;
}

void MacQuickAddView::highlightSuggestion(int index)
{
    // Out-of-range indexes are ignored, including -1 from an unknown key, and so is the index
    // already highlighted.
    if (index == m_suggestionIndex || index < 0 || index >= m_suggestions.size())
        return;
    m_suggestionIndex = index;
    refreshSuggestionRows();
    emit changed();
}

void MacQuickAddView::applySuggestionAt(int index)
{
    // An index outside the list, such as -1 for a key not found, applies nothing.
    if (index >= 0 && index < m_suggestions.size())
        applySuggestion(m_suggestions[index]);
}

int MacQuickAddView::suggestionIndexOf(const QString &key) const
{
    // Linear search by suggestion id; the first match wins.
    for (int i = 0; i < m_suggestions.size(); ++i) {
        if (m_suggestions[i].id() == key)
            return i;
    }
    return -1;
}

void MacQuickAddView::highlightSuggestionWithKey(const QString &key)
{
    highlightSuggestion(suggestionIndexOf(key));
}

void MacQuickAddView::applySuggestionWithKey(const QString &key)
{
    applySuggestionAt(suggestionIndexOf(key));
}

void MacQuickAddView::applySuggestion(const MacQuickAddSuggestion &suggestion)
{
    if (!m_token)
        return;
    // Copied first, so the span survives if a draft signal fired by the edits below closes the
    // list and resets m_token.
    const MacQuickAddToken token = *m_token;
    using Kind = MacQuickAddSuggestion::Kind;
    const bool peopleOrLane = suggestion.kind == Kind::person || suggestion.kind == Kind::pipeline;
    // A locked sheet refuses people and lane picks: the list closes and the token stays in the
    // title.
    if (isLocked() && peopleOrLane) {
        closeSuggestions();
        return;
    }
    switch (suggestion.kind) {
    case Kind::shortcut:
        // A shortcut that yields no due date leaves the current due date as it is.
        if (const std::optional<Timestamp> due = quickAddShortcutEdit(suggestion.shortcut, calendar()).dueDate)
            m_model->setDueDate(*due);
        break;
    case Kind::project:
        m_model->selectProject(suggestion.project.id);
        break;
    case Kind::person:
        // Someone already assigned is not added again, so the list holds no duplicates; lanes
        // below follow the same rule.
        if (!m_model->assigneeIds().contains(suggestion.profile.id))
            m_model->setAssigneeIds(m_model->assigneeIds() + QList<QUuid>{suggestion.profile.id});
        break;
    case Kind::pipeline:
        if (!m_model->pipelineUserIds().contains(suggestion.profile.id))
            m_model->setPipelineUserIds(m_model->pipelineUserIds() + QList<QUuid>{suggestion.profile.id});
        break;
    }
    // The applied token's span is cut from the title, so the pick does not also stay behind as
    // typed text.
    m_model->setTitle(removingToken(m_model->title(), token.start, token.end));
    closeSuggestions();
}

void MacQuickAddView::submitRequest()
{
    // While the list is open, Return applies the highlighted chip instead of submitting.
    if (isShowingSuggestions()) {
        applySuggestionAt(m_suggestionIndex);
        return;
    }
    if (!m_model->canSubmit() || isBusy())
        return;
    // Set before changed, so QML sees the locked submission as in flight in this same
    // notification.
    if (isLocked())
        m_isLockedSubmissionInFlight = true;
    emit changed();
    zelvor::async::runInBackground(runSubmission(), AppLog::ui());
}

QCoro::Task<> MacQuickAddView::runSubmission()
{
    // The draft stays alive until the write ends, even when the sheet is gone by then.
    const std::shared_ptr<QuickAddViewModel> model = m_model;
    // self becomes null if the view is destroyed during the await, so nothing below touches a dead
    // view.
    QPointer<MacQuickAddView> self(this);
    const QuickAddSubmission result = co_await model->submit(0, true);
    if (!self)
        co_return;
    // Cleared whether or not a task was created, so a failed locked submission can be tried again.
    if (isLocked())
        m_isLockedSubmissionInFlight = false;
    emit changed();
    // Without a task nothing was created, and the sheet stays open.
    if (!result.task)
        co_return;
    qCDebug(AppLog::ui()).noquote() << MacQuickAddTexts::createdLogLine(*result.task, calendar());
    // Once the task is created, the sheet asks to close, with a warning only when some pipeline
    // placements failed.
    emit dismissRequested(result.failedPlacements > 0 ? MacQuickAddTexts::failedPlacements(result.failedPlacements)
                                                      : QString());
}

void MacQuickAddView::cancelRequest()
{
    // Cancel is ignored while a submission runs.
    if (isBusy())
        return;
    // Cancel works in layers: it first closes an open suggestion list, then asks to confirm
    // discarding unsaved input, and only then dismisses.
    if (isShowingSuggestions()) {
        // Dismissed: people arriving later do not bring the list back.
        m_suggestedCaret = -1;
        closeSuggestions();
        return;
    }
    if (hasUnsavedInput()) {
        m_isDiscardConfirmPresented = true;
        emit changed();
        return;
    }
    emit dismissRequested(QString());
}

void MacQuickAddView::discard()
{
    m_isDiscardConfirmPresented = false;
    emit changed();
    // A submission that began while the question was open wins: the draft is on its way.
    if (isBusy())
        return;
    emit dismissRequested(QString());
}

void MacQuickAddView::keepEditing()
{
    m_isDiscardConfirmPresented = false;
    emit changed();
}

void MacQuickAddView::pickProject(const QString &projectId)
{
    // An id that does not parse as a UUID is ignored.
    if (const std::optional<QUuid> id = UuidText::parse(projectId)) {
        m_model->selectProject(*id);
        // The search is cleared after a pick, so the picker shows the full list again.
        m_projectQuery.clear();
        refreshRows();
        emit changed();
    }
}

void MacQuickAddView::toggleAssignee(const QString &userId)
{
    const std::optional<QUuid> id = UuidText::parse(userId);
    // Assignees cannot be changed in a lane-locked sheet.
    if (!id || m_lockedLaneUserId)
        return;
    QList<QUuid> ids = m_model->assigneeIds();
    if (ids.contains(*id)) {
        ids.removeAll(*id);
        m_model->setAssigneeIds(ids);
        // Pruning follows the new assignee list, so it runs only after setAssigneeIds.
        m_model->prunePipelineUsers();
    } else {
        m_model->setAssigneeIds(ids + QList<QUuid>{*id});
    }
}

void MacQuickAddView::clearLane(const QString &userId)
{
    const std::optional<QUuid> id = UuidText::parse(userId);
    // The locked lane owner cannot be cleared; when no lane is locked, the comparison with the
    // parsed id is false.
    if (!id || id == m_lockedLaneUserId)
        return;
    QList<QUuid> ids = m_model->pipelineUserIds();
    ids.removeAll(*id);
    m_model->setPipelineUserIds(ids);
}

void MacQuickAddView::setDueToday()
{
    m_model->setDueDate(quickAddShortcutEdit(MacQuickAddShortcut::today, calendar()).dueDate);
}

void MacQuickAddView::setDueTomorrow()
{
    m_model->setDueDate(quickAddShortcutEdit(MacQuickAddShortcut::tomorrow, calendar()).dueDate);
}

QDate MacQuickAddView::dueFieldDay() const
{
    const CalendarContext calendar = this->calendar();
    // With no due date, the field shows today.
    return calendar.day(m_model->dueDate().value_or(calendar.now()));
}

QString MacQuickAddView::dueFieldText() const
{
    return formatDateFromTemplate(dueFieldDay(), QStringLiteral("yMMMd"), calendar().locale());
}

void MacQuickAddView::pickDueDay(const QDate &day)
{
    // A picked day is due at local noon; if that wall time cannot be mapped, the due date stays
    // unchanged.
    if (const std::optional<Timestamp> noon = CalendarWallTime::wallTime(calendar(), day, QTime(12, 0)))
        m_model->setDueDate(*noon);
}

void MacQuickAddView::clearDue()
{
    // Recurrence is cleared along with the due date, since repeating needs a due date (see
    // repeatHelp).
    m_model->setDueDate(std::nullopt);
    m_model->setRecurrenceFrequency(std::nullopt);
}

void MacQuickAddView::setRepeat(const QString &raw)
{
    m_model->setRecurrenceFrequency(fromRawValue<TaskRecurrenceFrequency>(raw.toStdString()));
}

void MacQuickAddView::setNotes(const QString &notes)
{
    m_model->setNotes(notes);
}

void MacQuickAddView::clearNotes()
{
    m_model->setNotes(QString());
}

void MacQuickAddView::start()
{
    zelvor::async::runInBackground(mount(), AppLog::ui());
}

QCoro::Task<> MacQuickAddView::mount()
{
    const std::shared_ptr<QuickAddViewModel> model = m_model;
    // Captured before loading, so the log shows whether the draft was already loaded when the
    // sheet opened.
    const bool warm = model->loadState().is(TaskViewLoadState::Kind::loaded);
    const std::optional<QUuid> projectId = model->projectId();
    qCDebug(AppLog::ui()).noquote() << QStringLiteral(
                                           "macOS quick add opened, user %1, warm %2, %3 project(s), preselected %4")
                                           .arg(UuidText::upper(m_userId),
                                                warm ? QStringLiteral("true") : QStringLiteral("false"),
                                                QString::number(model->projects().size()),
                                                projectId ? UuidText::upper(*projectId) : QStringLiteral("none"));
    // Read before the await, because the lock state decides whether external members are refreshed
    // after loading.
    const bool general = !isLocked();
    QPointer<MacQuickAddView> self(this);
    co_await model->loadIfNeeded();
    // Stops if the view was destroyed during loading, or if the sheet is locked; only a general
    // sheet refreshes external members.
    if (!self || !general)
        co_return;
    co_await model->directory().refreshExternalMembers();
}

QList<Profile> MacQuickAddView::pipelineLaneProfiles() const
{
    const QList<QUuid> &placed = m_model->pipelineUserIds();
    // A placed lock owner is looked up in the directory rather than in the lane candidates, which
    // refreshPeople leaves empty whenever isLocked is true; only that one chip is returned.
    if (m_lockedLaneUserId && placed.contains(*m_lockedLaneUserId)) {
        const auto owner = m_model->directory().profilesById().constFind(*m_lockedLaneUserId);
        if (owner != m_model->directory().profilesById().cend())
            return {*owner};
    }
    QList<Profile> profiles;
    // Other lanes keep their placement order; a placed id that matches no candidate gets no chip.
    for (const QUuid &id : placed) {
        for (const Profile &candidate : m_laneCandidates) {
            if (candidate.id == id) {
                profiles.append(candidate);
                break;
            }
        }
    }
    return profiles;
}

void MacQuickAddView::refreshRows()
{
    QList<MacQuickAddRow> lanes;
    for (const Profile &person : pipelineLaneProfiles()) {
        const bool own = person.id == m_userId;
        const bool lockOwner = person.id == m_lockedLaneUserId;
        MacQuickAddRow row;
        row.key = UuidText::upper(person.id);
        row.text = MacQuickAddTexts::laneChipLabel(person, own);
        row.detail = MacQuickAddTexts::laneChipHelp(person, own, lockOwner);
        row.symbol = QStringLiteral("list.number");
        row.usesRouteGlyph = true;
        row.isSelected = true;
        // The lock owner's chip cannot be clicked to clear, matching clearLane's refusal.
        row.isInteractive = !lockOwner;
        lanes.append(row);
    }
    m_laneChips.setRows(lanes);

    // Source, search and selection are all set again on each refresh, so a new query or project
    // reaches the picker.
    m_projectRows.setSource({m_model->projects(), m_model->userOrgName(), m_sections});
    m_projectRows.setSearchText(m_projectQuery);
    m_projectRows.setSelectedProjectId(m_model->projectId());

    QList<MacQuickAddRow> people;
    const auto addPeople = [&](const QList<Profile> &list, bool external) {
        bool first = true;
        for (const Profile &person : list) {
            MacQuickAddRow row = MacQuickAddSuggestionRow::person(person, UuidText::upper(person.id));
            // Only external people carry a section title and an organisation badge; team rows have
            // neither.
            row.section = external ? QStringLiteral("External") : QString();
            row.badge = external ? person.organizationName.value_or(QString()) : QString();
            // std::exchange marks only the first person of each list, team and then external, as
            // the start of its section.
            row.isFirstInSection = std::exchange(first, false);
            row.isSelected = m_model->assigneeIds().contains(person.id);
            people.append(row);
        }
    };
    addPeople(m_roster.team, false);
    addPeople(m_roster.external, true);
    m_assigneeRows.setRows(people);
}

void MacQuickAddView::refreshSuggestionRows()
{
    // One chip list per section, indexed by the section's enum value and sized to match
    // m_sectionRows.
    std::array<QList<MacQuickAddRow>, std::tuple_size_v<decltype(m_sectionRows)>> chips;
    QList<MacQuickAddSuggestionSection> order;
    for (int i = 0; i < m_suggestions.size(); ++i) {
        const MacQuickAddSuggestion &suggestion = m_suggestions[i];
        const MacQuickAddSuggestionSection section = suggestion.section();
        // order records each section at its first suggestion, so the blocks follow the
        // suggestions' own order.
        if (!order.contains(section))
            order.append(section);
        // Only project suggestions look up an external organisation; each chip is highlighted when
        // its index is the highlighted one.
        chips[std::size_t(section)].append(MacQuickAddSuggestionRow::of(
            suggestion, i == m_suggestionIndex,
            suggestion.kind == MacQuickAddSuggestion::Kind::project ? externalOrganizationName(suggestion.project)
                                                                    : std::nullopt));
    }
    QList<MacQuickAddSuggestionBlock> blocks;
    for (const MacQuickAddSuggestionSection section : order) {
        MacQuickAddRowModel &rows = m_sectionRows[std::size_t(section)];
        rows.setRows(chips[std::size_t(section)]);
        const bool people =
            section == MacQuickAddSuggestionSection::team || section == MacQuickAddSuggestionSection::external;
        // Only the first block gets the Return hint; each block points at its section's member row
        // model, so QML keeps the same object while the chips change.
        blocks.append({quickAddSectionHeading(section), blocks.isEmpty(), people, &rows});
    }
    m_suggestionBlocks.setBlocks(blocks);
    // Sections that left empty their chips only once their blocks are gone.
    for (std::size_t section = 0; section < chips.size(); ++section) {
        if (chips[section].isEmpty())
            m_sectionRows[section].setRows({});
    }
}

#include "moc_MacQuickAddView.cpp"
