// The sidebar list's entry points for QML: each starts one project or section edit and lets it
// run to its end; progress and failures reach the sidebar through the published state.
#include "viewmodels/projects/ProjectsViewModel.h"

#include "platform/async/RunToEnd.h"
#include "platform/async/WithoutResult.h"
#include "platform/foundation/UuidText.h"
#include "platform/logging/AppLog.h"

namespace {

// Hands the task to runInBackground with the UI log and returns at once, so every entry point
// below returns to QML before its edit has finished.
void start(QCoro::Task<> operation)
{
    zelvor::async::runInBackground(std::move(operation), zelvor::logging::AppLog::ui());
}

// Maps an empty string to nullopt so createProject gets no value instead of an empty one; e.g. an
// icon of "" becomes nullopt, while any non-empty text is passed on unchanged.
std::optional<QString> unlessEmpty(const QString &text)
{
    return text.isEmpty() ? std::nullopt : std::optional<QString>(text);
}

} // namespace

std::optional<Project> ProjectsViewModel::projectWithIdText(const QString &projectId) const
{
    // Text that does not parse as a UUID yields nullopt without a lookup, so each By-id project
    // entry point does nothing for a malformed id.
    const std::optional<QUuid> id = UuidText::parse(projectId);
    return id ? projectWithId(*id) : std::nullopt;
}

void ProjectsViewModel::createProjectNamed(const QString &name, const QString &icon, const QString &color,
                                           const QString &sectionId, const QStringList &memberIds)
{
    // Without a current user there is no creator, so nothing is created and nothing is reported.
    const std::optional<QUuid> creator = currentUserId();
    if (!creator)
        return;
    QList<QUuid> members;
    // Member texts that fail to parse are dropped one by one; the rest still become members, so
    // one bad id doesn't cancel the creation.
    for (const QString &text : memberIds) {
        if (const std::optional<QUuid> id = UuidText::parse(text))
            members.append(*id);
    }
    auto creation = createProject(name, unlessEmpty(icon), unlessEmpty(color), unlessEmpty(sectionId), *creator,
                                  std::move(members), std::nullopt);
    // start takes only QCoro::Task<>, so the result-bearing creation task is passed through
    // withoutResult first.
    start(zelvor::async::withoutResult(std::move(creation)));
}

void ProjectsViewModel::renameProjectById(const QString &projectId, const QString &name)
{
    if (const std::optional<Project> project = projectWithIdText(projectId))
        start(renameProject(*project, name));
}

void ProjectsViewModel::moveProjectById(const QString &projectId, const QString &sectionId)
{
    // Only the project's id goes on, while the section id text is passed unparsed.
    if (const std::optional<Project> project = projectWithIdText(projectId))
        start(moveProject(project->id, sectionId));
}

void ProjectsViewModel::archiveProjectById(const QString &projectId)
{
    if (const std::optional<Project> project = projectWithIdText(projectId))
        start(archiveProject(*project));
}

void ProjectsViewModel::deleteProjectById(const QString &projectId)
{
    const std::optional<Project> project = projectWithIdText(projectId);
    if (!project)
        return;
    start(zelvor::async::withoutResult(deleteProject(*project)));
}

void ProjectsViewModel::addSectionNamed(const QString &label)
{
    // The section entry points pass their text straight on; the section tasks do their own checks
    // and return early when those fail.
    start(addSection(label));
}

void ProjectsViewModel::renameSectionById(const QString &sectionId, const QString &label)
{
    start(renameSection(sectionId, label));
}

void ProjectsViewModel::moveSectionById(const QString &sectionId, bool down)
{
    start(moveSection(sectionId, down));
}

void ProjectsViewModel::deleteSectionById(const QString &sectionId)
{
    start(deleteSection(sectionId));
}
