#include "services/domain/TeamMemberActivity.h"

#include "services/domain/DomainLogging.h"
#include "services/domain/TextTrimming.h"

QString teamMemberActivityText(TeamMemberActivityAction action)
{
    return action == TeamMemberActivityAction::added ? QStringLiteral("added team member")
                                                     : QStringLiteral("removed team member");
}

void logTeamMemberActivity(ActivityLogWriter &writer, TeamMemberActivityAction action, const QUuid &memberId,
                           const std::optional<QString> &memberName, const QUuid &actorId)
{
    const QString trimmedName = fullyTrimmed(memberName.value_or(QString()));
    const QString targetName = trimmedName.isEmpty() ? QStringLiteral("Someone") : trimmedName;
    const QString actionText = teamMemberActivityText(action);
    writer.log(actorId, actionText, ActivityEvent::TargetType::user, memberId, targetName);
    qCDebug(lcDomainActivityLog, "logged %s", qUtf8Printable(actionText));
}
