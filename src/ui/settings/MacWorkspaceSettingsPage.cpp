/*
 * Turns MacWorkspaceSettingsModel state into display text, project rows and action calls for the
 * Workspace settings view, and signals changed whenever any of it may differ. It keeps two pieces
 * of its own state: the organisation-name draft and the rename-confirmation flag. The active and
 * archived row lists are rebuilt whenever the model changes or the directory's current profile
 * changes. mount() fills the model from the store's snapshot and then starts the background load.
 * A rename goes through submitRename, which opens the confirmation, and then confirmRename or
 * cancelRename.
 */
#include "ui/settings/MacWorkspaceSettingsPage.h"

#include "ui/settings/MacCheckInsNoteLimit.h"
#include "ui/settings/MacSmartSidebarFilter.h"
#include "ui/settings/MacWorkspaceSettingsModel.h"

#include "platform/async/RunToEnd.h"
#include "platform/logging/AppLog.h"
#include "services/directory/DirectoryStore.h"
#include "store/MacDataStore.h"

#include <QtCore/QVariantMap>

namespace {

// A project without a member list counts as 0 members, so it reads "0 members"; only a count of
// exactly 1 drops the "s".
QString workspacePageMembers(const Project &project)
{
    const qsizetype members = project.memberIds.value_or(QList<QUuid>{}).size();
    return QString::number(members) + QStringLiteral(" member") + (members == 1 ? QString() : QStringLiteral("s"));
}

} // namespace

MacWorkspaceSettingsPage::MacWorkspaceSettingsPage(MacWorkspaceSettingsModel &model, DirectoryStore *directory,
                                                   MacDataStore *store, QUuid userId, QObject *parent)
    : QObject(parent), m_model(model), m_directory(directory), m_store(store), m_userId(userId)
{
    // Seeding the draft with the current name keeps canSubmitRename false until the user edits it.
    m_organizationDraft = currentOrganizationName();
    connect(&m_model, &MacWorkspaceSettingsModel::changed, this, &MacWorkspaceSettingsPage::refresh);
    if (m_directory)
        connect(m_directory, &DirectoryStore::currentUserProfileChanged, this, &MacWorkspaceSettingsPage::refresh);
    // Builds both row lists once here, so they exist before any model or profile signal arrives.
    refresh();
}

void MacWorkspaceSettingsPage::refresh()
{
    // Back to editing once a rename ends, with the draft showing the name as it now is.
    if (m_wasRenaming && !m_model.isRenamingOrganization())
        m_organizationDraft = currentOrganizationName();
    // Recorded after the check above, so the next refresh compares against this refresh's state
    // and the draft is reset only when renaming goes from true to false.
    m_wasRenaming = m_model.isRenamingOrganization();
    m_active.setRows(rowsOf(m_model.activeProjects()));
    m_archived.setRows(rowsOf(m_model.archivedProjects()));
    emit changed();
}

std::optional<Profile> MacWorkspaceSettingsPage::currentProfile() const
{
    // Without a directory there is no profile, so the organisation name is empty and the model's
    // rename check receives nullopt.
    return m_directory ? m_directory->currentUserProfile() : std::nullopt;
}

QString MacWorkspaceSettingsPage::activeCountText() const
{
    return QString::number(m_model.activeProjects().size());
}

QString MacWorkspaceSettingsPage::archivedCountText() const
{
    // Shows an em dash until the archived projects have been loaded, so "not yet known" is not
    // mistaken for zero.
    return m_model.archivedIsKnown() ? QString::number(m_model.archivedProjects().size()) : QStringLiteral("\u2014");
}

QString MacWorkspaceSettingsPage::openTaskText() const
{
    return QString::number(m_model.openTaskTotal());
}

bool MacWorkspaceSettingsPage::canRename() const
{
    return m_model.canRenameOrganization(currentProfile(), m_userId);
}

QString MacWorkspaceSettingsPage::currentOrganizationName() const
{
    const auto profile = currentProfile();
    // A missing profile or a missing name both give an empty string, which organizationText shows
    // as "No organization".
    return profile ? profile->organizationName.value_or(QString()).trimmed() : QString();
}

QString MacWorkspaceSettingsPage::organizationText() const
{
    const QString name = currentOrganizationName();
    return name.isEmpty() ? QStringLiteral("No organization") : name;
}

void MacWorkspaceSettingsPage::setOrganizationDraft(const QString &draft)
{
    // Returning on an equal draft avoids emitting changed when the view writes back the text it
    // already shows.
    if (m_organizationDraft == draft)
        return;
    m_organizationDraft = draft;
    emit changed();
}

bool MacWorkspaceSettingsPage::canSubmitRename() const
{
    const QString trimmed = m_organizationDraft.trimmed();
    // For example, a draft of " Acme " against a current name of "Acme" trims to the same text and
    // returns false, and a blank or all-whitespace draft is never submittable.
    return !trimmed.isEmpty() && trimmed != currentOrganizationName();
}

bool MacWorkspaceSettingsPage::isRenaming() const
{
    return m_model.isRenamingOrganization();
}

QString MacWorkspaceSettingsPage::renameLabel() const
{
    return isRenaming() ? QStringLiteral("Renaming\u2026") : QStringLiteral("Rename");
}

QString MacWorkspaceSettingsPage::renameTitle() const
{
    return QStringLiteral("Rename ") + currentOrganizationName() + QStringLiteral(" to ")
        + m_organizationDraft.trimmed() + u'?';
}

QString MacWorkspaceSettingsPage::renameMessage() const
{
    return QStringLiteral("Everyone sees the new name straight away, not just you. Nobody moves, and every project, "
                          "task, check in and calendar item comes along. Anyone you collaborate with from outside "
                          "sees the new name too. The name ")
        + currentOrganizationName() + QStringLiteral(" then becomes free for another organization to take.");
}

void MacWorkspaceSettingsPage::submitRename()
{
    if (!canSubmitRename() || isRenaming())
        return;
    // Only opens the confirmation step; the model is not called until confirmRename.
    m_isConfirmingRename = true;
    emit changed();
}

void MacWorkspaceSettingsPage::confirmRename()
{
    m_isConfirmingRename = false;
    const auto profile = currentProfile();
    // The draft goes to the model untrimmed, along with the profile's stored name as the current
    // name. refresh resets the draft once the model's rename flag clears.
    m_model.renameOrganization(m_organizationDraft, profile ? profile->organizationName : std::nullopt, m_userId);
    emit changed();
}

void MacWorkspaceSettingsPage::cancelRename()
{
    m_isConfirmingRename = false;
    // Cancelling throws away the edit and puts the name as it now stands back into the draft.
    m_organizationDraft = currentOrganizationName();
    emit changed();
}

bool MacWorkspaceSettingsPage::checkInsEnabled() const
{
    return m_model.checkInsEnabled();
}

bool MacWorkspaceSettingsPage::isSavingCheckIns() const
{
    return m_model.isSavingCheckIns();
}

void MacWorkspaceSettingsPage::setCheckInsEnabled(bool enabled)
{
    m_model.setCheckInsEnabled(enabled);
}

QString MacWorkspaceSettingsPage::noteDraft() const
{
    return m_model.noteDraft();
}

void MacWorkspaceSettingsPage::setNoteDraft(const QString &draft)
{
    m_model.setNoteDraft(draft);
}

QString MacWorkspaceSettingsPage::noteCounter() const
{
    return MacCheckInsNoteLimit::counterText(m_model.noteDraft());
}

bool MacWorkspaceSettingsPage::canSaveNote() const
{
    // Saving is offered only when the draft differs from the stored note and no save is already in
    // flight.
    return m_model.noteHasChanges() && !m_model.isSavingNote();
}

QString MacWorkspaceSettingsPage::saveNoteLabel() const
{
    return m_model.isSavingNote() ? QStringLiteral("Saving\u2026") : QStringLiteral("Save note");
}

void MacWorkspaceSettingsPage::saveNote()
{
    m_model.saveCheckInsNote();
}

int MacWorkspaceSettingsPage::limitNote(const QString &text, int cursor, bool composing)
{
    // cut decides both the limited text and the adjusted cursor from the text, the cursor position
    // and the composing flag. The text becomes the model's draft, and the returned cursor is for
    // the view to restore.
    const MacCheckInsNoteLimit::Cut cut = MacCheckInsNoteLimit::cut(text, cursor, composing);
    m_model.setNoteDraft(cut.text);
    return cut.cursor;
}

QVariantList MacWorkspaceSettingsPage::shortcuts() const
{
    QVariantList rows;
    const auto &all = MacSmartSidebarFilter::all();
    // Uses an index loop so isLast can mark the final row. Every row's toggle is disabled while
    // any filter change is pending, not just the row being changed.
    for (qsizetype i = 0; i < all.size(); ++i) {
        const MacSmartSidebarFilter &filter = all[i];
        rows.append(QVariantMap{
            {QStringLiteral("filterId"), filter.id},
            {QStringLiteral("label"), filter.label},
            {QStringLiteral("detail"), filter.detail},
            {QStringLiteral("shown"), MacSmartSidebarFilter::isShown(m_model.visibility(), filter.id)},
            {QStringLiteral("enabled"), !m_model.pendingFilterId().has_value()},
            {QStringLiteral("isLast"), i == all.size() - 1},
        });
    }
    return rows;
}

void MacWorkspaceSettingsPage::setShortcutShown(const QString &filterId, bool shown)
{
    m_model.setFilterVisibility(filterId, shown);
}

QString MacWorkspaceSettingsPage::activeDetail() const
{
    // A failed load replaces the usual hint with the load's own error message.
    if (m_model.loadState().is(MacSettingsLoadState::Kind::failed))
        return m_model.loadState().message;
    return QStringLiteral("Archiving is reversible. Deleting is not.");
}

bool MacWorkspaceSettingsPage::showsLoadingRow() const
{
    // The loading row appears only when there is nothing to show yet; projects from a warm hydrate
    // hide it while the load runs.
    return m_model.activeProjects().isEmpty() && m_model.loadState().is(MacSettingsLoadState::Kind::loading);
}

QVariant MacWorkspaceSettingsPage::status() const
{
    const auto &status = m_model.statusMessage();
    // With no status message the view receives an invalid QVariant.
    if (!status)
        return {};
    return QVariantMap{{QStringLiteral("id"), status->id.toString()},
                       {QStringLiteral("text"), status->text},
                       {QStringLiteral("isError"), status->isError}};
}

QList<MacWorkspaceProjectRow> MacWorkspaceSettingsPage::rowsOf(const QList<Project> &projects) const
{
    QList<MacWorkspaceProjectRow> rows;
    for (const Project &project : projects) {
        MacWorkspaceProjectRow row;
        row.id = project.id.toString(QUuid::WithoutBraces);
        row.name = MacWorkspaceSettingsModel::displayName(project);
        row.icon = project.icon.value_or(QString());
        row.color = project.color.value_or(QString());
        row.isArchived = project.isArchived.value_or(false);
        // The optional compares equal only when a busy id is set and matches this project.
        row.isBusy = m_model.busyProjectId() == project.id;
        const QString members = workspacePageMembers(project);
        // Archived rows read "Archived · N members". Active rows show the open-task count,
        // defaulting to 0 for a project missing from the map, e.g. "3 open · 1 member".
        row.summary = row.isArchived ? QStringLiteral("Archived \u00B7 ") + members
                                     : QString::number(m_model.openTasksByProject().value(project.id, 0))
                + QStringLiteral(" open \u00B7 ") + members;
        row.toggleLabel = row.isArchived ? QStringLiteral("Restore") : QStringLiteral("Archive");
        row.toggleHelp = row.isArchived
            ? QStringLiteral("Put ") + row.name + QStringLiteral(" back in the sidebar")
            : QStringLiteral("Take ") + row.name + QStringLiteral(" out of the sidebar and every task list");
        row.deleteHelp = QStringLiteral("Delete ") + row.name;
        row.deleteTitle = QStringLiteral("Delete ") + row.name + u'?';
        rows.append(row);
    }
    return rows;
}

QString MacWorkspaceSettingsPage::deleteMessage() const
{
    return QStringLiteral("Every task, comment, update and attachment in this project is deleted for the whole team. "
                          "This cannot be undone.");
}

std::optional<Project> MacWorkspaceSettingsPage::project(const QString &id) const
{
    // An unparsable id becomes a null QUuid, which matches only a project whose own id is null.
    const QUuid uuid = QUuid::fromString(id);
    for (const Project &p : m_model.projects()) {
        if (p.id == uuid)
            return p;
    }
    return std::nullopt;
}

void MacWorkspaceSettingsPage::toggleArchived(const QString &projectId)
{
    // A project with no archived flag counts as active, so the toggle archives it.
    if (const auto p = project(projectId))
        m_model.setArchived(*p, !p->isArchived.value_or(false), m_userId);
}

void MacWorkspaceSettingsPage::deleteProject(const QString &projectId)
{
    if (const auto p = project(projectId))
        m_model.deleteProject(*p, m_userId);
}

void MacWorkspaceSettingsPage::mount()
{
    // Hydrating first means the log line below reports the warm state taken from the snapshot.
    // Without a store, the model keeps whatever it already held.
    if (m_store)
        m_model.hydrate(m_store->snapshotForOwner(m_userId));
    qCDebug(zelvor::logging::AppLog::ui()).noquote()
        << QStringLiteral("macOS Workspace settings mounted, warm %1, rows %2, archived known %3, open tasks %4")
               .arg(int(!m_model.projects().isEmpty()))
               .arg(m_model.projects().size())
               .arg(int(m_model.archivedIsKnown()))
               .arg(m_model.openTaskTotal());
    const auto profile = currentProfile();
    // Coroutine arguments are named values: this compiler destroys a temporary argument twice.
    const std::optional<QString> organization = profile ? profile->organizationName : std::nullopt;
    // The load coroutine is handed to runInBackground with the ui log category, so mount returns
    // without waiting for it.
    zelvor::async::runInBackground(m_model.loadIfNeeded(m_userId, organization), zelvor::logging::AppLog::ui());
}

#include "moc_MacWorkspaceSettingsPage.cpp"
