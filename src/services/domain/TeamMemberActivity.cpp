/*
 * Builds the action text for a membership change, writes one activity row that names the member,
 * then logs the action.
 */
#include "services/domain/TeamMemberActivity.h"

#include "services/domain/TextTrimming.h"

#include "platform/logging/AppLog.h"
#include "platform/logging/LogFormat.h"

using zelvor::logging::AppLog;
using zelvor::logging::formatLogMessage;

QString teamMemberActivityText(TeamMemberActivityAction action)
{
    return action == TeamMemberActivityAction::added ? QStringLiteral("added team member")
                                                     : QStringLiteral("removed team member");
}

void logTeamMemberActivity(ActivityLogWriter &writer, TeamMemberActivityAction action, const QUuid &memberId,
                           const std::optional<QString> &memberName, const QUuid &actorId)
{
    // A name such as "  \n" trims to empty, so the row names "Someone", just as an absent name
    // does.
    const QString trimmedName = fullyTrimmed(memberName.value_or(QString()));
    const QString targetName = trimmedName.isEmpty() ? QStringLiteral("Someone") : trimmedName;
    const QString actionText = teamMemberActivityText(action);
    writer.log(actorId, actionText, ActivityEvent::TargetType::user, memberId, targetName);
    // Only the action text goes to the log, marked public; the member's name and the ids stay out
    // of it.
    qCDebug(AppLog::activityLog()).noquote() << formatLogMessage(u"logged %{public}s", {actionText});
}
