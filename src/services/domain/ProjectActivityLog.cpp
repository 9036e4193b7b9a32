/*
 * Turns a project action into at most one activity-log row through the given writer. It writes a
 * debug line either way: one when a personal project is skipped, one after the row goes to the
 * writer.
 */
#include "services/domain/ProjectActivityLog.h"

#include "services/domain/MembershipRules.h"

#include "platform/logging/AppLog.h"
#include "platform/logging/LogFormat.h"

using zelvor::logging::AppLog;
using zelvor::logging::formatLogMessage;

void logProjectActivity(ActivityLogWriter &writer, const ProjectActivityAction &action, const Project &project,
                        const QUuid &actorId)
{
    const QString actionText = action.text();
    if (isPersonalProject(project)) {
        qCDebug(AppLog::activityLog()).noquote()
            << formatLogMessage(u"skipped %{public}s for a personal project", {actionText});
        return;
    }
    // A rename is logged under action.newName(); every other kind is logged under the project's
    // current name.
    const QString targetName = action.kind() == ProjectActivityAction::Kind::rename ? action.newName() : project.name;
    writer.log(actorId, actionText, ActivityEvent::TargetType::project, project.id, targetName);
    qCDebug(AppLog::activityLog()).noquote()
        << formatLogMessage(u"logged %{public}s for %{public}s", {actionText, project.name});
}
