// The project hub's notes and links: the queued writes of the project row.
#include "viewmodels/projects/ProjectNotesAndLinksEditor.h"

#include "platform/async/SerialQueue.h"
#include "services/domain/LinkRules.h"
#include "viewmodels/projects/ProjectHubHost.h"
#include "viewmodels/projects/ProjectHubServices.h"

#include <QtCore/QPointer>

// The host is held by reference, so it must outlive the editor and every write still queued behind
// it.
ProjectNotesAndLinksEditor::ProjectNotesAndLinksEditor(std::shared_ptr<ProjectHubServices> hub, ProjectHubHost &host,
                                                       QObject *parent)
    : QObject(parent), m_hub(std::move(hub)), m_host(host), m_projectWrites(new zelvor::async::SerialQueue(this))
{
}

// Counts unfinished writes per kind and signals only when a count crosses zero: two note saves in
// a row take it 0→1 (signal), 1→2, 2→1, 1→0 (signal).
void ProjectNotesAndLinksEditor::setBusy(bool links, int delta)
{
    int &counter = links ? m_mutatingLinks : m_savingNotes;
    const bool before = counter > 0;
    counter += delta;
    if (before == (counter > 0))
        return;
    if (links)
        emit isMutatingLinksChanged();
    else
        emit isSavingNotesChanged();
}

QCoro::Task<> ProjectNotesAndLinksEditor::queueProjectWrite(bool links, ProjectWriteBuilder build)
{
    // The editor may be destroyed while the queue or a write is awaited, so each use of it after a
    // suspension checks this pointer first.
    QPointer<ProjectNotesAndLinksEditor> self(this);
    // Counted busy from queueing rather than from the turn starting, so the flag also covers
    // writes still waiting behind others.
    setBusy(links, +1);
    // One project write at a time: each list is built from the row the previous write returned,
    // so a second save never erases the first.
    const auto turn = [self, build = std::move(build)]() -> QCoro::Task<> {
        if (!self)
            co_return;
        // Built only now, from the row the previous turn handed to setProject, so the lists
        // computed here include every earlier write.
        const std::optional<ProjectWrite> write = build(self->m_host.project());
        // Nothing left to change: no write is made, and the busy count still drops once the turn
        // ends.
        if (!write)
            co_return;
        // The failure is kept rather than rethrown, so the turn itself never throws and the host
        // reports it.
        std::optional<Project> stored;
        std::exception_ptr failure;
        try {
            stored = co_await (*write)();
        } catch (...) {
            failure = std::current_exception();
        }
        if (!self)
            co_return;
        if (stored)
            self->m_host.setProject(*stored);
        else
            self->m_host.reportFailure(failure);
    };
    try {
        co_await m_projectWrites->enqueue(turn);
    } catch (...) {
        // Dropped unstarted: the page is going away.
    }
    if (self)
        setBusy(links, -1);
}

QCoro::Task<> ProjectNotesAndLinksEditor::saveNotes(QList<ProjectNote> notes)
{
    const std::shared_ptr<ProjectHubServices> hub = m_hub;
    // An absent notes list compares as empty, so saving an empty list on a project that has none
    // makes no write.
    const auto unchanged = [notes](const Project &current) {
        return current.projectNotes.value_or(QList<ProjectNote>()) == notes;
    };
    // The early exit needs an empty queue: showing [A] with a pending write of [A,B], a save of
    // [A] is still queued, finds [A,B] at its turn and writes [A].
    if (unchanged(m_host.project()) && m_projectWrites->pendingCount() == 0)
        co_return;
    // The builder holds its own copy of the services pointer, so the services stay alive while a
    // write is in flight even if the editor goes.
    ProjectWriteBuilder build = [hub, notes, unchanged](const Project &current) -> std::optional<ProjectWrite> {
        if (unchanged(current))
            return std::nullopt;
        const QUuid id = current.id;
        return ProjectWrite([hub, id, notes] { return hub->projects.updateNotes(id, notes); });
    };
    co_await queueProjectWrite(false, std::move(build));
}

QCoro::Task<> ProjectNotesAndLinksEditor::editNotes(ProjectNoteEdit edit)
{
    const std::shared_ptr<ProjectHubServices> hub = m_hub;
    ProjectWriteBuilder build = [hub, edit](const Project &current) -> std::optional<ProjectWrite> {
        const QList<ProjectNote> before = current.projectNotes.value_or(QList<ProjectNote>());
        const QList<ProjectNote> notes = edit.appliedTo(before);
        // A replace or remove of a note that is gone, or an append of an id already listed, leaves
        // the list equal and makes no write.
        if (notes == before)
            return std::nullopt;
        const QUuid id = current.id;
        return ProjectWrite([hub, id, notes] { return hub->projects.updateNotes(id, notes); });
    };
    co_await queueProjectWrite(false, std::move(build));
}

QCoro::Task<> ProjectNotesAndLinksEditor::addProjectLink(QString url, std::optional<QString> title)
{
    const std::shared_ptr<ProjectHubServices> hub = m_hub;
    const QString trimmed = url.trimmed();
    if (trimmed.isEmpty())
        co_return;
    // The normalised form is what gets stored; the label falls back to that form's host, then to
    // the form itself.
    const QString stored = normalizedLinkURL(trimmed);
    QString label = title ? title->trimmed() : QString();
    if (label.isEmpty())
        label = linkHostLabel(stored).value_or(stored);
    const LinkEntry added{stored, label};
    ProjectWriteBuilder build = [hub, added](const Project &current) -> std::optional<ProjectWrite> {
        // Appended to the links as they stand at this turn, not as they were when the link was
        // added.
        const QList<LinkEntry> links = current.links.value_or(QList<LinkEntry>()) + QList<LinkEntry>{added};
        const QUuid id = current.id;
        return ProjectWrite([hub, id, links] { return hub->projects.updateLinks(id, links); });
    };
    co_await queueProjectWrite(true, std::move(build));
}

QCoro::Task<> ProjectNotesAndLinksEditor::removeProjectLink(int index)
{
    const std::shared_ptr<ProjectHubServices> hub = m_hub;
    // The index refers to the links shown now; out of range, nothing is queued.
    const QList<LinkEntry> shown = m_host.project().links.value_or(QList<LinkEntry>());
    if (index < 0 || index >= shown.size())
        co_return;
    // The entry the user pointed at, found again when its turn comes (earlier writes may have
    // moved it).
    const LinkEntry removed = shown[index];
    ProjectWriteBuilder build = [hub, removed](const Project &current) -> std::optional<ProjectWrite> {
        QList<LinkEntry> links = current.links.value_or(QList<LinkEntry>());
        // Finds the first entry equal to the one pointed at; when an earlier write already removed
        // it, no write is made.
        const qsizetype at = links.indexOf(removed);
        if (at < 0)
            return std::nullopt;
        links.removeAt(at);
        const QUuid id = current.id;
        return ProjectWrite([hub, id, links] { return hub->projects.updateLinks(id, links); });
    };
    co_await queueProjectWrite(true, std::move(build));
}

QCoro::Task<> ProjectNotesAndLinksEditor::removeLegacyLink(ProjectRepository::LegacyLink link)
{
    const std::shared_ptr<ProjectHubServices> hub = m_hub;
    // Unlike the other builders, this one always writes, whatever the current row holds.
    ProjectWriteBuilder build = [hub, link](const Project &current) -> std::optional<ProjectWrite> {
        const QUuid id = current.id;
        return ProjectWrite([hub, id, link] { return hub->projects.clearLegacyLink(id, link); });
    };
    co_await queueProjectWrite(true, std::move(build));
}

#include "moc_ProjectNotesAndLinksEditor.cpp"
