/*
 * Maps the stored wording of an activity action to a row icon in two stages. activityActionIcon
 * first rewrites older wordings through normalizedActivityAction and then looks the result up in a
 * fixed table of exact wordings. On a miss, activityActionIconFallback tests a rename prefix and
 * two patterns in turn, and ends with a generic bolt. Tints are theme colour names or fixed hex
 * colours, held in the constants below.
 */
#include "services/domain/ActivityActionIcon.h"

#include "services/domain/NormalizedActivityAction.h"

#include <QtCore/QHash>
#include <QtCore/QRegularExpression>

namespace {

// The first three tints are theme colour names; green and amber are fixed hex colours.
const QString accent = QStringLiteral("accent");
const QString secondary = QStringLiteral("textSecondary");
const QString destructive = QStringLiteral("destructive");
const QString green = QStringLiteral("#16A34A");
const QString amber = QStringLiteral("#D97706");

// Built once on the first call. Keys match exactly and case-sensitively, so an entry must match
// the normalised stored text.
const QHash<QString, ActivityActionIcon> &exactIcons()
{
    static const QHash<QString, ActivityActionIcon> icons{
        {QStringLiteral("completed task"), {QStringLiteral("checkmark.circle.fill"), green}},
        {QStringLiteral("created task"), {QStringLiteral("plus"), accent}},
        {QStringLiteral("reopened task"), {QStringLiteral("arrow.uturn.backward"), secondary}},
        // The wordings the task and project deletions are stored under.
        {QStringLiteral("deleted"), {QStringLiteral("trash"), destructive}},
        {QStringLiteral("deleted task"), {QStringLiteral("trash"), destructive}},
        {QStringLiteral("moved task"), {QStringLiteral("arrow.right"), secondary}},
        {QStringLiteral("created project"), {QStringLiteral("folder.badge.plus"), accent}},
        {QStringLiteral("archived project"), {QStringLiteral("archivebox"), secondary}},
        {QStringLiteral("deleted project"), {QStringLiteral("trash"), destructive}},
        {QStringLiteral("added team member"), {QStringLiteral("person.badge.plus"), green}},
        {QStringLiteral("removed team member"), {QStringLiteral("person.badge.minus"), destructive}},
        {QStringLiteral("added to focus"), {QStringLiteral("target"), accent}},
        {QStringLiteral("removed from focus"), {QStringLiteral("target"), secondary}},
        {QStringLiteral("marked priority on"), {QStringLiteral("star.fill"), amber}},
        {QStringLiteral("removed priority from"), {QStringLiteral("star"), secondary}},
        {QStringLiteral("set due date on"), {QStringLiteral("calendar.badge.clock"), accent}},
        {QStringLiteral("removed due date from"), {QStringLiteral("calendar.badge.minus"), secondary}},
        {QStringLiteral("removed recurrence from"), {QStringLiteral("arrow.triangle.2.circlepath"), secondary}},
        {QStringLiteral("pinged assignees on"), {QStringLiteral("waveform"), accent}},
        {QStringLiteral("check-in"), {QStringLiteral("checkmark.seal.fill"), accent}},
    };
    return icons;
}

} // namespace

ActivityActionIcon activityActionIcon(const QString &action)
{
    const QString normalized = normalizedActivityAction(action);
    // Normalising first lets an old wording such as "focused" find the "added to focus" entry.
    const auto exact = exactIcons().constFind(normalized);
    return exact != exactIcons().cend() ? *exact : activityActionIconFallback(normalized);
}

ActivityActionIcon activityActionIconFallback(const QString &action)
{
    // Static, so each pattern compiles only once; the greedy (.+) accepts any non-empty middle,
    // such as "assigned X to".
    static const QRegularExpression assigned(QStringLiteral("^assigned (.+) to$"));
    static const QRegularExpression removed(QStringLiteral("^removed (.+) from$"));
    // A rename carries the new name after this prefix, so it cannot sit in the exact table and is
    // matched by prefix.
    if (action.startsWith(QStringLiteral("renamed project to: ")))
        return {QStringLiteral("pencil"), secondary};
    if (assigned.match(action).hasMatch())
        return {QStringLiteral("person.badge.plus"), accent};
    // Through activityActionIcon, removals that have their own entry, such as "removed due date
    // from", never get here; others, such as "removed tag from", get person.badge.minus.
    if (removed.match(action).hasMatch())
        return {QStringLiteral("person.badge.minus"), secondary};
    return {QStringLiteral("bolt.horizontal"), secondary};
}
