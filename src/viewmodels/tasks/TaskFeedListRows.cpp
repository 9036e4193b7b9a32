/*
 * Walks the feed once, keeping its order, and sorts each row into one of two lists: status updates
 * get their author from the profile table and a relative time, system rows become activity entries
 * with their label, time and relative time. A row that is neither is dropped.
 */
#include "viewmodels/tasks/TaskFeedListRows.h"

#include "services/domain/RelativeTimeFormatter.h"

namespace {

// The author as the directory knows them; one it does not know (yet) is "Someone" with no
// picture, and the row draws an empty square in place of initials.
TaskUpdateListRow updateRow(const StatusUpdate &update, const QHash<QUuid, Profile> &profiles,
                            const std::optional<QUuid> &currentUserId, const QString &timeText)
{
    // An unknown author starts as "Someone" with no picture and is not marked known; the fifth
    // field is true only when the signed-in user is the update's author.
    TaskUpdateListRow row{
        update, QStringLiteral("Someone"), QString(), timeText, currentUserId && *currentUserId == update.userId,
        false};
    const auto author = profiles.constFind(update.userId);
    if (author == profiles.cend())
        return row;
    row.isAuthorKnown = true;
    // A name that is blank after trimming falls back to the email; when both are missing the row
    // keeps "Someone".
    const QString name = author->name && !author->name->trimmed().isEmpty() ? author->name->trimmed()
                                                                            : author->email.value_or(QString());
    if (!name.isEmpty())
        row.authorName = name;
    row.authorAvatar = author->avatar.value_or(QString());
    return row;
}

} // namespace

TaskFeedListRows TaskFeedListRows::build(const QList<TaskUpdateFeedRow> &feed, const QHash<QUuid, Profile> &profiles,
                                         const std::optional<QUuid> &currentUserId, const QDateTime &now,
                                         const RelativeTimeFormatter &relative)
{
    TaskFeedListRows rows;
    for (const TaskUpdateFeedRow &row : feed) {
        if (const StatusUpdate *update = row.statusUpdate()) {
            // An update without a creation time gets an empty time text instead of a relative one.
            const QString time =
                update->createdAt ? relative.localizedString(update->createdAt->toQDateTime(), now) : QString();
            rows.updates.append(updateRow(*update, profiles, currentUserId, time));
        } else if (const TaskUpdateFeedRow::System *system = row.systemRow()) {
            const QDateTime at = system->createdAt.toQDateTime();
            rows.activity.append({row.id(), system->label, at, relative.localizedString(at, now)});
        }
    }
    return rows;
}
