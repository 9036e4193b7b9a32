/*
 * Holds each sheet and confirmation as an optional value that is set when it opens and reset when
 * it closes, and turns confirmations into background writes on the shared projects object. A
 * commit copies its target and draft, closes the sheet and only then starts the write, so nothing
 * done to the dialog afterwards changes what is written. presentationChanged fires on every open
 * and close, while dialogsChanged fires only for the confirmations and the error alert. The error
 * message itself lives in the projects object, and this class only relays it.
 */
#include "ui/shell/MacSidebarDialogs.h"

#include "platform/async/RunToEnd.h"
#include "platform/logging/AppLog.h"
#include "ui/shell/MacCollapsedSections.h"
#include "ui/shell/MacNameSheetState.h"
#include "ui/shell/MacSidebarDialogTexts.h"

#include <QtCore/QPointer>

#include <algorithm>

using zelvor::logging::AppLog;

MacSidebarDialogs::MacSidebarDialogs(MacSidebarProjects &projects, MacCollapsedSections &collapsed, QObject *parent)
    : QObject(parent), m_projects(projects), m_collapsed(collapsed), m_sectionSheet(new MacNameSheetState(this)),
      m_projectRenameSheet(new MacNameSheetState(this))
{
    // An error message appearing or clearing opens or closes the alert, so both signals are
    // relayed.
    connect(&m_projects, &MacSidebarProjects::mutationErrorMessageChanged, this, [this] {
        emit dialogsChanged();
        emit presentationChanged();
    });
    // Each sheet's confirm runs the matching commit, which also closes the sheet; cancel only
    // closes it.
    connect(m_sectionSheet, &MacNameSheetState::confirmed, this, &MacSidebarDialogs::commitSectionNaming);
    connect(m_sectionSheet, &MacNameSheetState::cancelled, this, &MacSidebarDialogs::closeSectionSheet);
    connect(m_projectRenameSheet, &MacNameSheetState::confirmed, this, &MacSidebarDialogs::commitProjectRename);
    connect(m_projectRenameSheet, &MacNameSheetState::cancelled, this, &MacSidebarDialogs::closeProjectRenameSheet);
}

bool MacSidebarDialogs::isPresenting() const
{
    // True when any of the four optional states is set, or when the projects object holds an error
    // message.
    return m_sectionNaming || m_projectRenameTarget || m_pendingDeletion || m_pendingProjectDeletion
        || m_projects.mutationErrorMessage();
}

// --- Sheets ---

void MacSidebarDialogs::beginRenameProject(const Project &project)
{
    // The target is stored before the sheet opens so commitProjectRename can find it; the sheet
    // starts with the current name as its draft.
    m_projectRenameTarget = project;
    m_projectRenameSheet->present(MacSidebarDialogTexts::projectRenameSheet(), project.name);
    emit presentationChanged();
}

void MacSidebarDialogs::beginRenameSection(const SidebarSection &section)
{
    // A rename naming carries the section, which is how commitSectionNaming tells a rename from an
    // add.
    m_sectionNaming = MacSectionNaming::rename(section);
    m_sectionSheet->present(MacSidebarDialogTexts::sectionSheet(true), section.label);
    emit presentationChanged();
}

void MacSidebarDialogs::beginAddSection()
{
    m_sectionNaming = MacSectionNaming::add();
    m_sectionSheet->present(MacSidebarDialogTexts::sectionSheet(false), QString());
    emit presentationChanged();
}

void MacSidebarDialogs::commitSectionNaming()
{
    // Returns quietly when the sheet has already closed, for example when a confirm arrives after
    // a cancel.
    if (!m_sectionNaming)
        return;
    // Copied before closeSectionSheet resets the optional and dismisses the sheet, because the
    // write still needs both values.
    const MacSectionNaming naming = *m_sectionNaming;
    const QString draft = m_sectionSheet->name();
    closeSectionSheet();
    // A naming with a section renames that section by id; a naming without one adds a new section
    // named by the draft.
    if (naming.section)
        zelvor::async::runInBackground(m_projects.renameSection(naming.section->id, draft), AppLog::ui());
    else
        zelvor::async::runInBackground(m_projects.addSection(draft), AppLog::ui());
}

void MacSidebarDialogs::commitProjectRename()
{
    if (!m_projectRenameTarget)
        return;
    // Same order as the section commit: copy the target and draft, close, then write.
    const Project project = *m_projectRenameTarget;
    const QString draft = m_projectRenameSheet->name();
    closeProjectRenameSheet();
    zelvor::async::runInBackground(m_projects.renameProject(project, draft), AppLog::ui());
}

void MacSidebarDialogs::closeSectionSheet()
{
    m_sectionNaming.reset();
    m_sectionSheet->dismiss();
    emit presentationChanged();
}

void MacSidebarDialogs::closeProjectRenameSheet()
{
    m_projectRenameTarget.reset();
    m_projectRenameSheet->dismiss();
    emit presentationChanged();
}

// --- Section deletion ---

void MacSidebarDialogs::confirmDeleteSection(const QString &sectionId)
{
    // The label, project count and destination are taken from the projects object now, so the
    // message shows the sidebar as it is when the confirmation opens.
    m_pendingDeletion = m_projects.sectionDeletion(sectionId);
    emit dialogsChanged();
    emit presentationChanged();
}

QString MacSidebarDialogs::sectionDeletionMessage() const
{
    return m_pendingDeletion ? MacSidebarDialogTexts::sectionDeletionMessage(*m_pendingDeletion) : QString();
}

void MacSidebarDialogs::confirmSectionDeletion()
{
    if (!m_pendingDeletion)
        return;
    // Copied before dismissSectionDeletion resets it; the coroutine then takes its own copy by
    // value.
    const MacSidebarProjects::SectionDeletion deletion = *m_pendingDeletion;
    dismissSectionDeletion();
    zelvor::async::runInBackground(deleteSection(deletion), AppLog::ui());
}

QCoro::Task<> MacSidebarDialogs::deleteSection(MacSidebarProjects::SectionDeletion deletion)
{
    // The guard and the user id are captured before the await, so the code after it can tell
    // whether this object was destroyed or the signed-in user changed while the delete ran.
    const QPointer<MacSidebarDialogs> self(this);
    const std::optional<QUuid> userId = m_collapsed.userId();
    co_await m_projects.deleteSection(deletion.sectionId);
    // Nothing is forgotten when nobody was signed in or the user changed, because the collapsed
    // set belongs to the user who started the delete.
    if (!self || !userId || m_collapsed.userId() != userId)
        co_return;
    const QList<SidebarSection> sections = m_projects.sections();
    // The collapsed state is dropped only when the section no longer appears, so a delete that
    // left the section in place keeps it.
    const bool stillListed = std::any_of(sections.cbegin(), sections.cend(), [&](const SidebarSection &section) {
        return section.id == deletion.sectionId;
    });
    if (!stillListed)
        m_collapsed.forget(deletion.sectionId);
}

void MacSidebarDialogs::dismissSectionDeletion()
{
    // Emits only when something was pending, so a repeated dismissal sends no signals.
    if (!m_pendingDeletion)
        return;
    m_pendingDeletion.reset();
    emit dialogsChanged();
    emit presentationChanged();
}

// --- Project deletion ---

void MacSidebarDialogs::confirmDeleteProject(const Project &project)
{
    m_pendingProjectDeletion = project;
    emit dialogsChanged();
    emit presentationChanged();
}

QString MacSidebarDialogs::projectDeletionTitle() const
{
    // With no pending project the generic title is returned.
    return MacSidebarDialogTexts::projectDeletionTitle(
        m_pendingProjectDeletion ? std::optional<QString>(m_pendingProjectDeletion->name) : std::nullopt);
}

QString MacSidebarDialogs::projectDeletionMessage() const
{
    return MacSidebarDialogTexts::projectDeletionMessage();
}

void MacSidebarDialogs::confirmProjectDeletion()
{
    if (!m_pendingProjectDeletion)
        return;
    const Project project = *m_pendingProjectDeletion;
    dismissProjectDeletion();
    zelvor::async::runInBackground(m_projects.deleteProject(project), AppLog::ui());
}

void MacSidebarDialogs::dismissProjectDeletion()
{
    if (!m_pendingProjectDeletion)
        return;
    m_pendingProjectDeletion.reset();
    emit dialogsChanged();
    emit presentationChanged();
}

// --- The error alert ---

QString MacSidebarDialogs::sidebarErrorMessage() const
{
    // An absent message reads as an empty string, which is what isSidebarErrorPresented tests.
    return m_projects.mutationErrorMessage().value_or(QString());
}

void MacSidebarDialogs::dismissSidebarError()
{
    // Emits nothing itself; any change reaches the view through the constructor's connection to
    // mutationErrorMessageChanged.
    m_projects.clearMutationErrorMessage();
}

#include "moc_MacSidebarDialogs.cpp"
