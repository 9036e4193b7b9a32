/*
 * Holds the new project sheet's form state and runs one creation through MacProjectCreator. Each
 * setter ignores an unchanged value and emits its own change signal, and editing the name also
 * clears any earlier submit error. The assignee list and the count are rebuilt from the
 * DirectoryStore on every read through roster(), so a directory change only has to re-emit
 * rosterChanged for the view to refresh. submit() starts runCreation() in the background. The
 * coroutine rechecks canSubmit and marks the sheet submitting. On return it either emits created
 * and then finished, or records an error and lets the form be edited again, with Create kept
 * disabled once the project row exists.
 */
#include "ui/projectsheets/MacNewProjectSheetEditor.h"

#include "design/ProfileNames.h"
#include "platform/async/RunToEnd.h"
#include "platform/foundation/UuidText.h"
#include "platform/logging/AppLog.h"
#include "services/directory/DirectoryStore.h"
#include "ui/projectsheets/MacProjectCatalog.h"
#include "ui/projectsheets/MacProjectCreator.h"
#include "viewmodels/projects/ProjectEditFailureTexts.h"

#include <QtCore/QPointer>

using zelvor::logging::AppLog;

namespace {

// An explicit request wins even when it names no listed section. Otherwise the first sidebar
// section is chosen, and with no sections there is none. Example: no request and sections [a, b]
// gives a.
std::optional<QString> initialSection(const std::optional<QString> &requested, const QList<SidebarSection> &sections)
{
    if (requested)
        return requested;
    if (!sections.isEmpty())
        return sections.first().id;
    return std::nullopt;
}

// Used only for the debug line, so an unset icon, colour or section logs as the word none instead
// of leaving a gap.
QString textOrNone(const std::optional<QString> &text)
{
    return text ? *text : QStringLiteral("none");
}

} // namespace

// m_sections must be initialised before m_sectionId, which reads it, and the header declares them
// in that order. The viewer starts in the selected set, so the roster and the count treat them as
// ticked from the first read.
MacNewProjectSheetEditor::MacNewProjectSheetEditor(QUuid userId, MacProjectCreator &creator, DirectoryStore *directory,
                                                   std::optional<QString> initialSectionId, QObject *parent)
    : QObject(parent), m_userId(userId), m_creator(creator), m_directory(directory), m_sections(creator.sections()),
      m_sectionId(initialSection(initialSectionId, m_sections)), m_selectedMemberIds{userId}
{
    // A null directory is allowed: the roster is then built from an empty Directory and only the
    // placeholder creator row is listed. Forwarding changed to rosterChanged makes QML reread the
    // assignees and the summary.
    if (m_directory)
        connect(m_directory, &DirectoryStore::changed, this, &MacNewProjectSheetEditor::rosterChanged);
}

void MacNewProjectSheetEditor::setName(const QString &name)
{
    if (m_name == name)
        return;
    m_name = name;
    emit nameChanged();
    // Editing the name clears any shown error. submitStateChanged is then emitted even when there
    // was no error, because canSubmit depends on the name.
    setSubmitError(std::nullopt);
    emit submitStateChanged();
}

bool MacNewProjectSheetEditor::isReservedName() const
{
    // This is a trimmed, case-sensitive prefix test: "  __personal__x" is refused, while
    // "__Personal__" is not.
    return m_name.trimmed().startsWith(reservedPrefix);
}

QString MacNewProjectSheetEditor::nameWarning() const
{
    return isReservedName() ? reservedNameWarning : QString();
}

void MacNewProjectSheetEditor::setIconSearch(const QString &search)
{
    if (m_iconSearch == search)
        return;
    m_iconSearch = search;
    emit iconSearchChanged();
}

QVariantList MacNewProjectSheetEditor::icons() const
{
    return MacProjectCatalog::iconEntries(m_iconSearch);
}

void MacNewProjectSheetEditor::setSelectedIcon(const QString &value)
{
    if (m_selectedIcon == value)
        return;
    m_selectedIcon = value;
    emit selectedIconChanged();
}

QVariantList MacNewProjectSheetEditor::colors() const
{
    return MacProjectCatalog::colorEntries();
}

void MacNewProjectSheetEditor::setSelectedColor(const QString &token)
{
    if (m_selectedColor == token)
        return;
    m_selectedColor = token;
    emit selectedColorChanged();
}

QVariantList MacNewProjectSheetEditor::sectionEntries() const
{
    QVariantList entries;
    for (const SidebarSection &section : m_sections) {
        // Labels are upper-cased for display. isChosen lets the view mark the current section
        // without comparing ids itself.
        entries.append(QVariantMap{{QStringLiteral("id"), section.id},
                                   {QStringLiteral("label"), section.label.toUpper()},
                                   {QStringLiteral("isChosen"), m_sectionId == section.id}});
    }
    return entries;
}

QString MacNewProjectSheetEditor::sectionTitle() const
{
    for (const SidebarSection &section : m_sections) {
        if (m_sectionId == section.id)
            return section.label.toUpper();
    }
    // Shown when no section is chosen or when the chosen id is not among the sections.
    return QStringLiteral("CHOOSE SECTION");
}

void MacNewProjectSheetEditor::selectSection(const QString &sectionId)
{
    // Any id is accepted without checking that it is listed; sectionTitle then falls back to
    // CHOOSE SECTION.
    if (m_sectionId == sectionId)
        return;
    m_sectionId = sectionId;
    emit sectionIdChanged();
}

MacNewProjectRoster MacNewProjectSheetEditor::roster() const
{
    // The directory's current data is copied into a fresh roster on each call. Callers that need
    // the same lists across several queries, such as runCreation, keep one roster in a local.
    MacNewProjectRoster::Directory directory;
    if (m_directory) {
        directory.currentUser = m_directory->currentUserProfile();
        directory.profilesById = m_directory->profilesById();
        directory.orgMembers = m_directory->orgMembers();
        directory.externalMembers = m_directory->externalMembers();
    }
    return MacNewProjectRoster(m_userId, directory);
}

QVariantList MacNewProjectSheetEditor::assigneeEntries() const
{
    const MacNewProjectRoster people = roster();
    QVariantList entries;
    // The creator and the locked project managers always show as selected, whatever
    // m_selectedMemberIds holds, because toggleMember never lets them change. Example: a locked
    // manager missing from the set still gets isSelected true and the tag Project manager.
    const auto entry = [&](const Profile &person, bool isExternal) {
        const bool isCreator = person.id == m_userId;
        const bool isLocked = isCreator || people.lockedManagerIds().contains(person.id);
        QString tag;
        if (isCreator)
            tag = QStringLiteral("You");
        else if (isLocked)
            tag = QStringLiteral("Project manager");
        else if (isExternal)
            tag = person.organizationName.value_or(QString());
        // An external person with no organisation name gets an empty tag, and the title is then
        // the name alone.
        const QString name = profile_names::displayName(person);
        return QVariantMap{{QStringLiteral("id"), UuidText::upper(person.id)},
                           {QStringLiteral("name"), name},
                           {QStringLiteral("tag"), tag},
                           {QStringLiteral("title"), tag.isEmpty() ? name : name + QStringLiteral("  ") + tag},
                           {QStringLiteral("isLocked"), isLocked},
                           {QStringLiteral("isExternal"), isExternal},
                           {QStringLiteral("isSelected"), isLocked || m_selectedMemberIds.contains(person.id)}};
    };
    // The creator row always comes first. Without a directory profile for the viewer, a
    // placeholder row named You, locked and selected, keeps the viewer listed.
    if (people.creatorProfile())
        entries.append(entry(*people.creatorProfile(), false));
    else
        entries.append(QVariantMap{{QStringLiteral("id"), UuidText::upper(m_userId)},
                                   {QStringLiteral("name"), QStringLiteral("You")},
                                   {QStringLiteral("tag"), QStringLiteral("You")},
                                   {QStringLiteral("title"), QStringLiteral("You")},
                                   {QStringLiteral("isLocked"), true},
                                   {QStringLiteral("isExternal"), false},
                                   {QStringLiteral("isSelected"), true}});
    // The viewer is skipped in both lists because their row was already added above.
    for (const Profile &person : people.people().team) {
        if (person.id != m_userId)
            entries.append(entry(person, false));
    }
    for (const Profile &person : people.people().external) {
        if (person.id != m_userId)
            entries.append(entry(person, true));
    }
    return entries;
}

QString MacNewProjectSheetEditor::assigneeSummary() const
{
    // This counts what memberIds returns, so locked managers count even when unticked and each
    // person counts once.
    return MacNewProjectRoster::summary(static_cast<int>(roster().memberIds(m_selectedMemberIds).size()));
}

void MacNewProjectSheetEditor::toggleMember(const QString &personId)
{
    const std::optional<QUuid> id = UuidText::parse(personId);
    // Unparsable ids, the viewer and locked managers are ignored, so they can never leave the
    // selection. remove returns false when the id was absent, and the id is then inserted, which
    // turns the call into a toggle.
    if (!id || *id == m_userId || roster().lockedManagerIds().contains(*id))
        return;
    if (!m_selectedMemberIds.remove(*id))
        m_selectedMemberIds.insert(*id);
    emit rosterChanged();
}

bool MacNewProjectSheetEditor::canSubmit() const
{
    // m_hasWrittenProject keeps Create off after any run that wrote the project row, even one that
    // ended in an error.
    return !m_name.trimmed().isEmpty() && !isReservedName() && !m_isSubmitting && !m_hasWrittenProject;
}

void MacNewProjectSheetEditor::setSubmitting(bool submitting)
{
    if (m_isSubmitting == submitting)
        return;
    m_isSubmitting = submitting;
    emit submitStateChanged();
}

void MacNewProjectSheetEditor::setSubmitError(std::optional<QString> message)
{
    // Comparing first avoids a redundant signal when the same message, or no message, is set
    // again.
    if (m_submitError == message)
        return;
    m_submitError = std::move(message);
    emit submitStateChanged();
}

void MacNewProjectSheetEditor::submit()
{
    if (!canSubmit())
        return;
    // The call returns at once. runInBackground drives the task and logs to the UI category, and
    // results come back only through signals.
    zelvor::async::runInBackground(runCreation(), AppLog::ui());
}

QCoro::Task<> MacNewProjectSheetEditor::runCreation()
{
    // Checked again because runCreation is public and can be started without going through
    // submit().
    if (!canSubmit())
        co_return;
    // The editor can be destroyed while the creation is awaited, for example when the host opens a
    // new editor. The guarded pointer lets the code after co_await detect that and touch no
    // members.
    QPointer<MacNewProjectSheetEditor> self(this);
    setSubmitting(true);
    setSubmitError(std::nullopt);
    // The name and the roster are taken before the await, so edits made meanwhile cannot change
    // what is sent.
    const QString name = m_name.trimmed();
    const MacNewProjectRoster people = roster();
    auto creation =
        m_creator.createProject(name, m_selectedIcon, m_selectedColor, m_sectionId, m_userId,
                                people.selectedIdsInOrder(m_selectedMemberIds), people.memberIds(m_selectedMemberIds));
    const ProjectsViewModel::ProjectCreationOutcome outcome = co_await std::move(creation);
    if (!self)
        co_return;
    if (outcome.creation) {
        const Project &project = outcome.creation->project;
        qCDebug(AppLog::ui()).noquote() << QStringLiteral("macOS created project %1 id %2 icon %3 color %4 section %5")
                                               .arg(project.name, UuidText::upper(project.id), textOrNone(project.icon),
                                                    textOrNone(project.color), textOrNone(m_sectionId));
        // Set before emitting, so any slot that reads canSubmit during created already sees false.
        m_hasWrittenProject = true;
        emit created(project, outcome.creation->renderedSectionId);
        // Submitting is left true on success, so Create stays disabled while the sheet closes on
        // finished.
        emit finished();
        co_return;
    }
    // A message from the creator is preferred over both fallbacks below.
    std::optional<QString> message = m_creator.takeMutationErrorMessage();
    if (outcome.rowWritten) {
        // The project exists although the sheet cannot show it: say so, and never create it twice.
        m_hasWrittenProject = true;
        if (!message)
            message = ProjectEditFailureTexts::createdButWorkspaceChanged(name);
    }
    // This generic text is used when neither the creator nor the written-row case supplied a
    // message.
    setSubmitError(message.value_or(QStringLiteral("Couldn't create the project. Please try again.")));
    setSubmitting(false);
    // canSubmit also depends on m_hasWrittenProject, which has no setter of its own; this final
    // signal makes sure the view sees that change.
    emit submitStateChanged();
}

#include "moc_MacNewProjectSheetEditor.cpp"
