#include "services/domain/ProjectActivityLog.h"

#include "services/domain/DomainLogging.h"
#include "services/domain/MembershipRules.h"

void logProjectActivity(ActivityLogWriter &writer, const ProjectActivityAction &action, const Project &project,
                        const QUuid &actorId)
{
    const QString actionText = action.text();
    if (isPersonalProject(project)) {
        qCDebug(lcDomainActivityLog, "skipped %s for a personal project", qUtf8Printable(actionText));
        return;
    }
    const QString targetName =
        action.kind() == ProjectActivityAction::Kind::rename ? action.newName() : project.name;
    writer.log(actorId, actionText, ActivityEvent::TargetType::project, project.id, targetName);
    qCDebug(lcDomainActivityLog, "logged %s for %s", qUtf8Printable(actionText), qUtf8Printable(project.name));
}
