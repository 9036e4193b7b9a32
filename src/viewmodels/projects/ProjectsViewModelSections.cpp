// The sidebar section edits of the project list. Every write is awaited before the next one,
// and a result lands only while the edit's context is still current.
#include "viewmodels/projects/ProjectsViewModel.h"

#include "viewmodels/projects/ProjectsServices.h"

#include <QtCore/QPointer>

#include <algorithm>

namespace {

// Puts the text in double quotes for error messages; e.g. Inbox becomes "Inbox".
QString quotedName(const QString &text)
{
    return u'"' + text + u'"';
}

// A write's failure, or none when it was saved.
struct WriteOutcome {
    // Null when the write succeeded; otherwise it holds the thrown exception.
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

bool ProjectsViewModel::canMoveSection(const QString &sectionId, bool down) const
{
    // With three sections, index 2 can't move down and index 0 can't move up; an unknown id gives
    // false either way.
    const int index = sectionIndex(sectionId);
    if (index < 0)
        return false;
    return down ? index < m_sections.size() - 1 : index > 0;
}

bool ProjectsViewModel::canDeleteSection(const QString &sectionId) const
{
    // At least two sections are needed, because the deleted section's projects must land in
    // another section that remains.
    return m_sections.size() >= 2 && sectionIndex(sectionId) >= 0;
}

std::optional<ProjectsViewModel::SectionDeletion> ProjectsViewModel::sectionDeletion(const QString &sectionId) const
{
    if (!canDeleteSection(sectionId))
        return std::nullopt;
    const SidebarSection &section = m_sections[sectionIndex(sectionId)];
    // The destination is the first other section in list order, which is the same section
    // deleteSection later takes as remaining.first(), so the confirmation names the section that
    // will actually receive the projects.
    const auto destination = std::find_if(m_sections.begin(), m_sections.end(),
                                          [&sectionId](const SidebarSection &other) { return other.id != sectionId; });
    // Stays 0 when no group carries this section's id.
    int projectCount = 0;
    for (const ProjectsGroup &group : m_groups) {
        if (group.id == sectionId) {
            projectCount = static_cast<int>(group.projects.size());
            break;
        }
    }
    return SectionDeletion{sectionId, section.label, projectCount, destination->label};
}

QList<QString> ProjectsViewModel::mergeProjectIds(const QList<QString> &destination, const QList<QString> &added)
{
    // Keeps the destination's order and appends only ids not yet seen, comparing in lower case;
    // e.g. destination [A, b] plus added [B, c, C] gives [A, b, c].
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

QCoro::Task<> ProjectsViewModel::addSection(QString label)
{
    // The QPointer shows after each co_await whether the view model was destroyed, and the local
    // services pointer keeps the services alive while the task is suspended.
    QPointer<ProjectsViewModel> self(this);
    const std::shared_ptr<ProjectsServices> services = m_services;
    const QString trimmed = label.trimmed();
    // A set m_pendingSectionId means another section edit is still running, so only one section
    // edit runs at a time.
    if (!m_canManageLocalProjects || trimmed.isEmpty() || !m_organizationName || m_pendingSectionId)
        co_return;
    const std::optional<ProjectMutationContext> context = currentMutationContext();
    if (!context)
        co_return;
    // The mutation source is taken before suspending; when present, it must accept the result
    // before the local list changes.
    const std::optional<ProjectMutationSource> ledger = m_projectMutationSource;
    // A marker stands in as the pending id because the new section has no id until the server
    // returns it.
    setPendingSectionId(QString::fromLatin1(creatingSectionMarker));
    setMutationErrorMessage(std::nullopt);
    // The new section goes after the highest position, not after the list length; e.g. positions
    // 0, 3, 1 give 4, and an empty list gives 0.
    qint64 position = 0;
    if (!m_sections.isEmpty()) {
        position =
            std::max_element(m_sections.begin(), m_sections.end(),
                             [](const SidebarSection &a, const SidebarSection &b) { return a.position < b.position; })
                ->position
            + 1;
    }
    try {
        const SidebarSection created =
            co_await services->sections.createSection(*m_organizationName, trimmed, position);
        // Once the view model is gone no member may be touched, so this path also skips clearing
        // the pending id.
        if (!self)
            co_return;
        // A result that arrives after the context changed is dropped, as is one the mutation
        // source refuses.
        if (isCurrent(*context) && (!ledger || ledger->insertSection(created))) {
            setSections(m_sections + QList<SidebarSection>{created});
            regroupAfterLocalChange(true);
        }
    } catch (...) {
        if (!self)
            co_return;
        if (isCurrent(*context)) {
            setMutationErrorMessage(sectionWriteFailureMessage(
                QStringLiteral("Couldn't add the section ") + quotedName(trimmed) + u'.', std::current_exception()));
        }
    }
    // Reached after both success and failure, so the next section edit can start.
    setPendingSectionId(std::nullopt);
}

QCoro::Task<> ProjectsViewModel::renameSection(QString sectionId, QString label)
{
    QPointer<ProjectsViewModel> self(this);
    const std::shared_ptr<ProjectsServices> services = m_services;
    const QString trimmed = label.trimmed();
    if (!m_canManageLocalProjects || trimmed.isEmpty() || m_pendingSectionId)
        co_return;
    const int index = sectionIndex(sectionId);
    // Renaming to the current label after trimming sends no write.
    if (index < 0 || m_sections[index].label == trimmed)
        co_return;
    const std::optional<ProjectMutationContext> context = currentMutationContext();
    if (!context)
        co_return;
    const std::optional<ProjectMutationSource> ledger = m_projectMutationSource;
    setPendingSectionId(sectionId);
    setMutationErrorMessage(std::nullopt);
    // attempt returns the failure as a value, so the pending id below is still cleared when the
    // write throws.
    const std::exception_ptr failure = (co_await attempt(services->sections.updateLabel(sectionId, trimmed))).failure;
    if (!self)
        co_return;
    if (isCurrent(*context)) {
        if (failure) {
            setMutationErrorMessage(
                sectionWriteFailureMessage(QStringLiteral("Couldn't rename the section."), failure));
        } else if (!ledger || ledger->applySectionLabel(sectionId, trimmed)) {
            // A load may have replaced the list meanwhile: the section is found again by id.
            if (const int now = sectionIndex(sectionId); now >= 0) {
                QList<SidebarSection> sections = m_sections;
                sections[now].label = trimmed;
                setSections(std::move(sections));
                regroupAfterLocalChange(true);
            }
        }
    }
    setPendingSectionId(std::nullopt);
}

QCoro::Task<> ProjectsViewModel::moveSection(QString sectionId, bool down)
{
    QPointer<ProjectsViewModel> self(this);
    const std::shared_ptr<ProjectsServices> services = m_services;
    if (!m_canManageLocalProjects || m_pendingSectionId)
        co_return;
    const int index = sectionIndex(sectionId);
    if (index < 0)
        co_return;
    // moveSection swaps with the adjacent list entry; a move past either end returns before
    // anything is marked pending.
    const int target = down ? index + 1 : index - 1;
    if (target < 0 || target >= m_sections.size())
        co_return;
    const std::optional<ProjectMutationContext> context = currentMutationContext();
    if (!context)
        co_return;
    const std::optional<ProjectMutationSource> ledger = m_projectMutationSource;
    setPendingSectionId(sectionId);
    setMutationErrorMessage(std::nullopt);
    const SidebarSection moving = m_sections[index];
    const SidebarSection neighbour = m_sections[target];
    // Positions are read before any write so the swap and its undo both use the values from the
    // start of the move.
    const qint64 p = moving.position;
    const qint64 q = neighbour.position;

    // The neighbour steps aside to -1 so that no two sections hold one place meanwhile; a failed
    // write puts back what the earlier writes changed.
    std::exception_ptr failure = (co_await attempt(services->sections.updatePosition(neighbour.id, -1))).failure;
    // With p=2 and q=5 the writes are neighbour to -1, moving to 5, then neighbour to 2; if the
    // second write fails, the neighbour goes back to 5; if the third fails, moving goes back to 2
    // and the neighbour to 5. Failures of these undo writes are ignored, and the first failure is
    // the one reported.
    if (!failure) {
        failure = (co_await attempt(services->sections.updatePosition(moving.id, q))).failure;
        if (failure) {
            static_cast<void>(co_await attempt(services->sections.updatePosition(neighbour.id, q)));
        } else {
            failure = (co_await attempt(services->sections.updatePosition(neighbour.id, p))).failure;
            if (failure) {
                static_cast<void>(co_await attempt(services->sections.updatePosition(moving.id, p)));
                static_cast<void>(co_await attempt(services->sections.updatePosition(neighbour.id, q)));
            }
        }
    }
    if (!self)
        co_return;
    if (isCurrent(*context)) {
        if (failure) {
            setMutationErrorMessage(sectionWriteFailureMessage(QStringLiteral("Couldn't move the section."), failure));
        } else if (!ledger
                   || (ledger->applySectionPosition(moving.id, q) && ledger->applySectionPosition(neighbour.id, p))) {
            // A load may have replaced the list meanwhile: both are found again by id, and the
            // local change waits for the next load when either is gone.
            const int movingNow = sectionIndex(moving.id);
            const int neighbourNow = sectionIndex(neighbour.id);
            if (movingNow >= 0 && neighbourNow >= 0) {
                QList<SidebarSection> sections = m_sections;
                // The copies captured before suspending are written in at the indexes found now,
                // so changes a load made to these two entries are replaced.
                sections[movingNow] = moving;
                sections[movingNow].position = q;
                sections[neighbourNow] = neighbour;
                sections[neighbourNow].position = p;
                // The sort puts the two entries in their swapped order, and stable_sort keeps
                // entries with equal positions in their current order.
                std::stable_sort(
                    sections.begin(), sections.end(),
                    [](const SidebarSection &a, const SidebarSection &b) { return a.position < b.position; });
                setSections(std::move(sections));
                regroupAfterLocalChange(true);
            }
        }
    }
    setPendingSectionId(std::nullopt);
}

QCoro::Task<> ProjectsViewModel::deleteSection(QString sectionId)
{
    QPointer<ProjectsViewModel> self(this);
    const std::shared_ptr<ProjectsServices> services = m_services;
    if (!m_canManageLocalProjects || m_pendingSectionId || !canDeleteSection(sectionId))
        co_return;
    const std::optional<ProjectMutationContext> context = currentMutationContext();
    if (!context)
        co_return;
    const std::optional<ProjectMutationSource> ledger = m_projectMutationSource;
    // Copied before removal so its label and project ids are still at hand for the merge and the
    // messages.
    const SidebarSection deleted = m_sections[sectionIndex(sectionId)];
    setPendingSectionId(sectionId);
    setMutationErrorMessage(std::nullopt);
    QList<SidebarSection> remaining = m_sections;
    remaining.removeIf([&sectionId](const SidebarSection &section) { return section.id == sectionId; });
    // Taken by reference and called only inside this coroutine, whose frame keeps the captured
    // self alive; the pending id is cleared only while the view model exists.
    const auto release = [&] {
        if (self)
            setPendingSectionId(std::nullopt);
    };

    // The section is deleted on the server first; when that fails, no other write is sent.
    std::exception_ptr failure = (co_await attempt(services->sections.deleteSection(sectionId))).failure;
    if (!self)
        co_return;
    if (failure) {
        if (isCurrent(*context)) {
            setMutationErrorMessage(sectionWriteFailureMessage(
                QStringLiteral("Couldn't delete ") + quotedName(deleted.label) + u'.', failure));
        }
        release();
        co_return;
    }
    // When the context changed or the mutation source refuses, the deletion already saved on the
    // server stays, but the local list and the membership and position writes are skipped.
    if (!isCurrent(*context) || (ledger && !ledger->removeSection(sectionId))) {
        release();
        co_return;
    }

    bool partialFailure = false;
    // remaining cannot be empty here, because canDeleteSection required at least two sections;
    // destination refers into remaining, so the updates below change the list that is published.
    SidebarSection &destination = remaining.first();
    const QList<QString> merged = mergeProjectIds(destination.projectIds, deleted.projectIds);
    failure = (co_await attempt(services->sections.updateProjectIds(destination.id, merged))).failure;
    if (!self || !isCurrent(*context)) {
        release();
        co_return;
    }
    // A failed membership write doesn't stop the deletion: it is only recorded, and the
    // destination keeps its old project ids locally.
    if (failure) {
        partialFailure = true;
    } else if (ledger && !ledger->applySectionMembership(destination.id, merged)) {
        release();
        co_return;
    } else {
        destination.projectIds = merged;
    }

    // Positions are renumbered 0..n-1 and only changed ones are written; e.g. after deleting
    // position 1 from 0, 1, 2, 3, the remaining 0, 2, 3 send two writes, 2 to 1 and 3 to 2.
    for (int k = 0; k < remaining.size(); ++k) {
        if (remaining[k].position == k)
            continue;
        failure = (co_await attempt(services->sections.updatePosition(remaining[k].id, k))).failure;
        if (!self || !isCurrent(*context)) {
            release();
            co_return;
        }
        // A section whose position write failed keeps its old position locally, and the loop goes
        // on with the rest.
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

    // The label is read before remaining is moved into setSections.
    const QString destinationLabel = remaining.first().label;
    setSections(std::move(remaining));
    regroupAfterLocalChange(true);
    // Published after setSections, so the list already shows the merged state when the message
    // appears.
    if (partialFailure) {
        setMutationErrorMessage(quotedName(deleted.label)
                                + QStringLiteral(" was deleted and its projects are showing under ")
                                + quotedName(destinationLabel)
                                + QStringLiteral(", but part of the change did not save. Refresh to see what the "
                                                 "server has."));
    }
    release();
}
