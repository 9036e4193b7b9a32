// The sidebar's sections and their edits. Every write is awaited before the next one, and a
// result lands only while the edit's context is still current.
#include "viewmodels/projects/ProjectSectionEditor.h"

#include "platform/logging/AppLog.h"
#include "services/directory/FailureLog.h"
#include "services/domain/UserFacingMessage.h"
#include "viewmodels/projects/ProjectEditFailureTexts.h"
#include "viewmodels/projects/ProjectMutationGate.h"
#include "viewmodels/projects/ProjectsServices.h"

#include <QtCore/QPointer>

#include <algorithm>

using zelvor::logging::AppLog;

namespace {

// Project ids in the form the sections hold them, without braces and in lower case, so they match
// the toLower() comparisons made on stored ids.
QString lowerIdText(const QUuid &id)
{
    return id.toString(QUuid::WithoutBraces).toLower();
}

// A write's failure, or none when it was saved.
struct WriteOutcome {
    // Empty when the write finished without throwing.
    std::exception_ptr failure;
};

// Awaits the write and hands back its failure instead of throwing it.
QCoro::Task<WriteOutcome> attempt(QCoro::Task<> write)
{
    try {
        co_await std::move(write);
    } catch (...) {
        co_return WriteOutcome{std::current_exception()};
    }
    co_return WriteOutcome{};
}

} // namespace

// The gate is held by reference and must outlive the editor; every edit captures a context from it
// and checks that context after its writes.
ProjectSectionEditor::ProjectSectionEditor(std::shared_ptr<ProjectsServices> services, const ProjectMutationGate &gate,
                                           QObject *parent)
    : QObject(parent), m_services(std::move(services)), m_gate(gate)
{
}

void ProjectSectionEditor::setSections(QList<SidebarSection> sections)
{
    // An equal list emits nothing, so a load that returns what is already shown does not refresh
    // the view.
    if (m_sections == sections)
        return;
    m_sections = std::move(sections);
    emit sectionsChanged();
}

void ProjectSectionEditor::setPendingSectionId(const std::optional<QString> &id)
{
    if (m_pendingSectionId == id)
        return;
    m_pendingSectionId = id;
    emit pendingSectionIdChanged();
}

int ProjectSectionEditor::sectionIndex(const QString &sectionId) const
{
    for (int i = 0; i < m_sections.size(); ++i) {
        if (m_sections[i].id == sectionId)
            return i;
    }
    return -1;
}

bool ProjectSectionEditor::canMoveSection(const QString &sectionId, bool down) const
{
    const int index = sectionIndex(sectionId);
    if (index < 0)
        return false;
    // Moving down needs a section after it and moving up one before it: with three sections, index
    // 2 cannot move down and index 0 cannot move up.
    return down ? index < m_sections.size() - 1 : index > 0;
}

bool ProjectSectionEditor::canDeleteSection(const QString &sectionId) const
{
    // At least two sections are needed, so that the deleted section's projects have somewhere to
    // go.
    return m_sections.size() >= 2 && sectionIndex(sectionId) >= 0;
}

std::optional<ProjectSectionEditor::Deletion> ProjectSectionEditor::deletion(const QString &sectionId,
                                                                             int projectCount) const
{
    if (!canDeleteSection(sectionId))
        return std::nullopt;
    const SidebarSection &section = m_sections[sectionIndex(sectionId)];
    // Picks the first section other than the deleted one, which is the same section deleteSection
    // merges the projects into.
    const auto destination = std::find_if(m_sections.cbegin(), m_sections.cend(),
                                          [&sectionId](const SidebarSection &other) { return other.id != sectionId; });
    return Deletion{sectionId, section.label, projectCount, destination->label};
}

QList<QString> ProjectSectionEditor::mergeProjectIds(const QList<QString> &destination, const QList<QString> &added)
{
    // Keeps the destination's order and appends the new ids in their own order: destination [a, B]
    // with added [b, c, C] gives [a, B, c], since b and C match ids already seen.
    QList<QString> merged = destination;
    QSet<QString> seen;
    for (const QString &id : destination)
        seen.insert(id.toLower());
    for (const QString &id : added) {
        if (seen.contains(id.toLower()))
            continue;
        seen.insert(id.toLower());
        merged.append(id);
    }
    return merged;
}

QCoro::Task<> ProjectSectionEditor::addSection(QString label, std::optional<QString> organizationName,
                                               std::optional<ProjectMutationSource> ledger)
{
    QPointer<ProjectSectionEditor> self(this);
    const std::shared_ptr<ProjectsServices> services = m_services;
    const QString trimmed = label.trimmed();
    // Also refused while any section edit is pending, because only one runs at a time.
    if (trimmed.isEmpty() || !organizationName || m_pendingSectionId)
        co_return;
    // No context means nobody is signed in, so the edit does not start.
    const std::optional<ProjectMutationContext> context = m_gate.capture();
    if (!context)
        co_return;
    // The marker blocks every other section edit until this one ends.
    setPendingSectionId(QString::fromLatin1(creatingSectionMarker));
    // Clears the previous edit's failure text before this edit starts.
    emit errorReported(std::nullopt);
    // Takes one past the highest position, whatever the list order: positions 0, 3 and 1 give 4,
    // and an empty list starts at 0.
    qint64 position = 0;
    if (!m_sections.isEmpty()) {
        position =
            std::max_element(m_sections.begin(), m_sections.end(),
                             [](const SidebarSection &a, const SidebarSection &b) { return a.position < b.position; })
                ->position
            + 1;
    }
    try {
        const SidebarSection created = co_await services->sections.createSection(*organizationName, trimmed, position);
        if (!self)
            co_return;
        // The ledger is told first; if it refuses, or the context went stale, the created section
        // is not shown locally and waits for the next load.
        if (m_gate.isCurrent(*context) && (!ledger || ledger->insertSection(created))) {
            setSections(m_sections + QList<SidebarSection>{created});
            emit sectionsEdited();
        }
    } catch (...) {
        if (!self)
            co_return;
        if (m_gate.isCurrent(*context)) {
            emit errorReported(ProjectEditFailureTexts::sectionWrite(
                QStringLiteral("Couldn't add the section ") + ProjectEditFailureTexts::quoted(trimmed) + u'.',
                std::current_exception()));
        }
    }
    // Reached after success, a stale result or a failure alike, so the marker never outlives the
    // edit while the editor lives.
    setPendingSectionId(std::nullopt);
}

QCoro::Task<> ProjectSectionEditor::renameSection(QString sectionId, QString label,
                                                  std::optional<ProjectMutationSource> ledger)
{
    QPointer<ProjectSectionEditor> self(this);
    const std::shared_ptr<ProjectsServices> services = m_services;
    const QString trimmed = label.trimmed();
    if (trimmed.isEmpty() || m_pendingSectionId)
        co_return;
    const int index = sectionIndex(sectionId);
    // An unknown section or an unchanged label makes no write.
    if (index < 0 || m_sections[index].label == trimmed)
        co_return;
    const std::optional<ProjectMutationContext> context = m_gate.capture();
    if (!context)
        co_return;
    setPendingSectionId(sectionId);
    emit errorReported(std::nullopt);
    const std::exception_ptr failure = (co_await attempt(services->sections.updateLabel(sectionId, trimmed))).failure;
    if (!self)
        co_return;
    // A stale result is dropped silently, with no error and no local change, though the pending
    // mark is still cleared.
    if (m_gate.isCurrent(*context)) {
        if (failure) {
            emit errorReported(
                ProjectEditFailureTexts::sectionWrite(QStringLiteral("Couldn't rename the section."), failure));
        } else if (!ledger || ledger->applySectionLabel(sectionId, trimmed)) {
            // A load may have replaced the list meanwhile: the section is found again by id.
            if (const int now = sectionIndex(sectionId); now >= 0) {
                QList<SidebarSection> sections = m_sections;
                sections[now].label = trimmed;
                setSections(std::move(sections));
                emit sectionsEdited();
            }
        }
    }
    setPendingSectionId(std::nullopt);
}

QCoro::Task<> ProjectSectionEditor::moveSection(QString sectionId, bool down,
                                                std::optional<ProjectMutationSource> ledger)
{
    QPointer<ProjectSectionEditor> self(this);
    const std::shared_ptr<ProjectsServices> services = m_services;
    if (m_pendingSectionId)
        co_return;
    const int index = sectionIndex(sectionId);
    if (index < 0)
        co_return;
    // The neighbour is the adjacent entry in the list; a move off either end is ignored.
    const int target = down ? index + 1 : index - 1;
    if (target < 0 || target >= m_sections.size())
        co_return;
    const std::optional<ProjectMutationContext> context = m_gate.capture();
    if (!context)
        co_return;
    setPendingSectionId(sectionId);
    emit errorReported(std::nullopt);
    const SidebarSection moving = m_sections[index];
    const SidebarSection neighbour = m_sections[target];
    // Positions are swapped, not renumbered: a moving section at p 2 and a neighbour at q 3 end at
    // 3 and 2.
    const qint64 p = moving.position;
    const qint64 q = neighbour.position;

    // The neighbour steps aside to -1 so that no two sections hold one place meanwhile; a failed
    // write puts back what the earlier writes changed.
    std::exception_ptr failure = (co_await attempt(services->sections.updatePosition(neighbour.id, -1))).failure;
    if (!failure) {
        failure = (co_await attempt(services->sections.updatePosition(moving.id, q))).failure;
        if (failure) {
            // The moving section kept p, so only the neighbour goes back from -1 to q; rollback
            // failures are ignored, and the first failure is the one reported.
            static_cast<void>(co_await attempt(services->sections.updatePosition(neighbour.id, q)));
        } else {
            failure = (co_await attempt(services->sections.updatePosition(neighbour.id, p))).failure;
            if (failure) {
                // Both sections had already taken their new places, so each is put back.
                static_cast<void>(co_await attempt(services->sections.updatePosition(moving.id, p)));
                static_cast<void>(co_await attempt(services->sections.updatePosition(neighbour.id, q)));
            }
        }
    }
    if (!self)
        co_return;
    if (m_gate.isCurrent(*context)) {
        if (failure) {
            emit errorReported(
                ProjectEditFailureTexts::sectionWrite(QStringLiteral("Couldn't move the section."), failure));
        } else if (!ledger
                   || (ledger->applySectionPosition(moving.id, q) && ledger->applySectionPosition(neighbour.id, p))) {
            // A load may have replaced the list meanwhile: both are found again by id, and the
            // local change waits for the next load when either is gone.
            const int movingNow = sectionIndex(moving.id);
            const int neighbourNow = sectionIndex(neighbour.id);
            if (movingNow >= 0 && neighbourNow >= 0) {
                QList<SidebarSection> sections = m_sections;
                // The entries are the copies taken before the writes, with their positions
                // swapped, and they replace whatever now sits at those indexes.
                sections[movingNow] = moving;
                sections[movingNow].position = q;
                sections[neighbourNow] = neighbour;
                sections[neighbourNow].position = p;
                // Re-sorted so that list order follows the new positions; the sort is stable, so
                // equal positions keep their relative order.
                std::stable_sort(
                    sections.begin(), sections.end(),
                    [](const SidebarSection &a, const SidebarSection &b) { return a.position < b.position; });
                setSections(std::move(sections));
                emit sectionsEdited();
            }
        }
    }
    setPendingSectionId(std::nullopt);
}

QCoro::Task<> ProjectSectionEditor::deleteSection(QString sectionId, std::optional<ProjectMutationSource> ledger)
{
    QPointer<ProjectSectionEditor> self(this);
    const std::shared_ptr<ProjectsServices> services = m_services;
    if (m_pendingSectionId || !canDeleteSection(sectionId))
        co_return;
    const std::optional<ProjectMutationContext> context = m_gate.capture();
    if (!context)
        co_return;
    // Copied before the awaits, so its label and project ids are still at hand after the list may
    // have changed.
    const SidebarSection deleted = m_sections[sectionIndex(sectionId)];
    setPendingSectionId(sectionId);
    emit errorReported(std::nullopt);
    // The remaining sections are taken from the list as it is now; later writes update this copy,
    // and it replaces the shown list at the end.
    QList<SidebarSection> remaining = m_sections;
    remaining.removeIf([&sectionId](const SidebarSection &section) { return section.id == sectionId; });
    // Clears the pending mark on each early return, but only while the editor still exists.
    const auto release = [&] {
        if (self)
            setPendingSectionId(std::nullopt);
    };

    // The section itself is deleted first; moving its projects and renumbering the rest follow
    // only once it is gone.
    std::exception_ptr failure = (co_await attempt(services->sections.deleteSection(sectionId))).failure;
    if (!self)
        co_return;
    // A failed delete stops here: nothing else is written and the list stays as it was.
    if (failure) {
        if (m_gate.isCurrent(*context)) {
            emit errorReported(ProjectEditFailureTexts::sectionWrite(
                QStringLiteral("Couldn't delete ") + ProjectEditFailureTexts::quoted(deleted.label) + u'.', failure));
        }
        release();
        co_return;
    }
    // A stale context or a refused ledger ends the edit after the delete was saved, without
    // showing the deletion locally.
    if (!m_gate.isCurrent(*context) || (ledger && !ledger->removeSection(sectionId))) {
        release();
        co_return;
    }

    bool partialFailure = false;
    // Refers into the copy, so the merged ids reach the list that is set at the end.
    SidebarSection &destination = remaining.first();
    const QList<QString> merged = mergeProjectIds(destination.projectIds, deleted.projectIds);
    failure = (co_await attempt(services->sections.updateProjectIds(destination.id, merged))).failure;
    if (!self || !m_gate.isCurrent(*context)) {
        release();
        co_return;
    }
    // A failed membership write does not undo the delete; it is recorded, and the renumbering goes
    // on.
    if (failure) {
        partialFailure = true;
    } else if (ledger && !ledger->applySectionMembership(destination.id, merged)) {
        release();
        co_return;
    } else {
        destination.projectIds = merged;
    }

    // Renumbers the rest to 0..n-1, writing only the ones out of place: positions [0, 2, 3] write
    // 1 for the second section and 2 for the third.
    for (int k = 0; k < remaining.size(); ++k) {
        if (remaining[k].position == k)
            continue;
        failure = (co_await attempt(services->sections.updatePosition(remaining[k].id, k))).failure;
        if (!self || !m_gate.isCurrent(*context)) {
            release();
            co_return;
        }
        // A failed renumber keeps the old position in the copy, and the loop goes on.
        if (failure) {
            partialFailure = true;
            continue;
        }
        if (ledger && !ledger->applySectionPosition(remaining[k].id, k)) {
            release();
            co_return;
        }
        remaining[k].position = k;
    }

    // Read before the list is moved into the editor.
    const QString destinationLabel = remaining.first().label;
    setSections(std::move(remaining));
    emit sectionsEdited();
    // The list lands first; the warning follows when any follow-up write failed.
    if (partialFailure) {
        emit errorReported(ProjectEditFailureTexts::quoted(deleted.label)
                           + QStringLiteral(" was deleted and its projects are showing under ")
                           + ProjectEditFailureTexts::quoted(destinationLabel)
                           + QStringLiteral(", but part of the change did not save. Refresh to see what the "
                                            "server has."));
    }
    release();
}

QCoro::Task<> ProjectSectionEditor::moveProject(QUuid projectId, QString destinationSectionId,
                                                std::optional<ProjectMutationSource> ledger)
{
    QPointer<ProjectSectionEditor> self(this);
    const std::shared_ptr<ProjectsServices> services = m_services;
    if (m_pendingSectionId)
        co_return;
    if (sectionIndex(destinationSectionId) < 0)
        co_return;
    const std::optional<ProjectMutationContext> context = m_gate.capture();
    if (!context)
        co_return;
    const QString key = lowerIdText(projectId);
    // A project already in the destination is left where it is, even if other sections also list
    // it.
    if (m_sections[sectionIndex(destinationSectionId)].containsProject(key))
        co_return;
    setPendingSectionId(destinationSectionId);
    emit errorReported(std::nullopt);
    const auto release = [&] {
        if (self)
            setPendingSectionId(std::nullopt);
    };
    // On failure the shown list becomes the working copy, which already reflects the removals
    // saved before it.
    const auto failed = [&](const std::exception_ptr &error, const QList<SidebarSection> &working) {
        setSections(working);
        emit sectionsEdited();
        emit errorReported(ProjectEditFailureTexts::sectionWrite(QStringLiteral("Couldn't move the project."), error));
    };

    QList<SidebarSection> working = m_sections;
    // The project is removed from every section that lists it, each removal with its own write,
    // before it is added to the destination.
    for (int i = 0; i < working.size(); ++i) {
        if (!working[i].containsProject(key))
            continue;
        QList<QString> remaining = working[i].projectIds;
        remaining.removeIf([&key](const QString &id) { return id.toLower() == key; });
        std::exception_ptr failure;
        try {
            co_await services->sections.updateProjectIds(working[i].id, remaining);
        } catch (...) {
            failure = std::current_exception();
        }
        // A stale context stops the move without touching the list; removals already saved stay
        // saved.
        if (!self || !m_gate.isCurrent(*context)) {
            release();
            co_return;
        }
        if (failure) {
            failed(failure, working);
            release();
            co_return;
        }
        if (ledger && !ledger->applySectionMembership(working[i].id, remaining)) {
            release();
            co_return;
        }
        working[i].projectIds = remaining;
    }

    // Always found: the destination was checked before the writes, and working is a copy taken
    // after that check with no await between.
    int destination = -1;
    for (int i = 0; i < working.size(); ++i) {
        if (working[i].id == destinationSectionId) {
            destination = i;
            break;
        }
    }
    // The lower-case id is appended at the end of the destination's list as it stands in the
    // working copy.
    const QList<QString> projectIds = working[destination].projectIds + QList<QString>{key};
    std::exception_ptr failure;
    try {
        co_await services->sections.updateProjectIds(destinationSectionId, projectIds);
    } catch (...) {
        failure = std::current_exception();
    }
    if (!self || !m_gate.isCurrent(*context)) {
        release();
        co_return;
    }
    if (failure) {
        failed(failure, working);
        release();
        co_return;
    }
    if (ledger && !ledger->applySectionMembership(destinationSectionId, projectIds)) {
        release();
        co_return;
    }
    working[destination].projectIds = projectIds;
    setSections(std::move(working));
    emit sectionsEdited();
    release();
}

QCoro::Task<bool> ProjectSectionEditor::placeCreatedProject(ProjectMutationContext context, QString sectionId,
                                                            QUuid projectId, QString name,
                                                            std::optional<ProjectMutationSource> ledger)
{
    QPointer<ProjectSectionEditor> self(this);
    const std::shared_ptr<ProjectsServices> services = m_services;
    // The name is used as given in the messages.
    const QString &trimmed = name;
    const int index = sectionIndex(sectionId);
    if (index < 0) {
        emit errorReported(ProjectEditFailureTexts::quoted(trimmed)
                           + QStringLiteral(" was created, but its section is no longer available. Choose a "
                                            "section from the Project menu."));
        co_return true;
    }
    const QString label = m_sections[index].label;
    setPendingSectionId(sectionId);
    // Built from the section as it stands now, with the new id appended in lower case.
    const QList<QString> projectIds = m_sections[index].projectIds + QList<QString>{lowerIdText(projectId)};
    std::exception_ptr failure;
    try {
        co_await services->sections.updateProjectIds(sectionId, projectIds);
    } catch (...) {
        failure = std::current_exception();
    }
    // False ends the creation when the editor is gone or the list moved on; no failure text is
    // shown then.
    if (!self || !m_gate.isCurrent(context))
        co_return false;
    // A refused write is shown through userFacingMessage and logged, and the answer stays true.
    if (failure) {
        emit errorReported(userFacingMessage(failure,
                                             ProjectEditFailureTexts::quoted(trimmed)
                                                 + QStringLiteral(" was created, but it couldn't be added to ")
                                                 + ProjectEditFailureTexts::quoted(label)
                                                 + QStringLiteral(". Choose a section from the Project menu.")));
        FailureLog::error(AppLog::ui(), u"new project section assignment failed: %1", {FailureLog::describe(failure)});
    } else if (const int now = sectionIndex(sectionId); now >= 0) {
        if (ledger && !ledger->applySectionMembership(sectionId, projectIds)) {
            emit errorReported(ProjectEditFailureTexts::createdButWorkspaceChanged(trimmed));
            co_return false;
        }
        QList<SidebarSection> sections = m_sections;
        sections[now].projectIds = projectIds;
        setSections(std::move(sections));
    }
    co_return true;
}

#include "moc_ProjectSectionEditor.cpp"
