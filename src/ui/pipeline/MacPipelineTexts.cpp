/*
 * Builds the Team Pipeline page's data-dependent strings from counts, profiles and tasks. Each
 * function reads only its arguments, plus profile_names for display names.
 */
#include "ui/pipeline/MacPipelineTexts.h"

#include "design/ProfileNames.h"

using namespace Qt::StringLiterals;

MacPipelineTexts::MessageState MacPipelineTexts::emptyState()
{
    return {u"person.2"_s, u"No team members yet"_s,
            u"Every person in your organization gets their own pipeline. Invite someone to get started."_s};
}

MacPipelineTexts::MessageState MacPipelineTexts::errorState(const QString &message)
{
    return {u"exclamationmark.triangle"_s, u"Could not load Team Pipeline"_s, message};
}

QStringList MacPipelineTexts::symbols()
{
    // errorState({}) is called only to read its symbol, so this list follows whatever symbols the
    // two message states use.
    return {emptyState().symbol, errorState({}).symbol, u"bolt.fill"_s,       u"list.number"_s,
            u"tray.full"_s,      u"chevron.up"_s,       u"chevron.down"_s,    u"line.3.horizontal"_s,
            u"xmark"_s,          u"ellipsis.circle"_s,  u"arrow.clockwise"_s, u"questionmark.circle"_s};
}

QString MacPipelineTexts::summary(int placementCount, int distinctTaskCount, int memberCount)
{
    // With no members there is no subtitle at all, whatever the placement count.
    if (memberCount == 0)
        return {};
    const QString people = memberCount == 1 ? u"1 person"_s : QString::number(memberCount) + u" people"_s;
    QString text = QString::number(placementCount) + u" in pipelines across "_s + people;
    // A task in several pipelines counts once per placement, so the distinct count is added only
    // when the two differ; 5 placements of 3 tasks across 2 people gives "5 in pipelines across 2
    // people, 3 tasks".
    if (distinctTaskCount != placementCount)
        text += u", "_s + QString::number(distinctTaskCount) + u" tasks"_s;
    return text;
}

QString MacPipelineTexts::countTooltip(int placementCount, int distinctTaskCount)
{
    const QString base = u"Every card across every pipeline."_s;
    if (distinctTaskCount == placementCount)
        return base;
    // Same rule as the subtitle: 5 placements of 3 tasks adds "3 tasks, counted again for each
    // pipeline they sit in."
    return base + u' ' + QString::number(distinctTaskCount) + u" tasks, counted again for each pipeline they sit in."_s;
}

QString MacPipelineTexts::deleteAlertTitle(const std::optional<TaskItem> &target)
{
    if (!target)
        return u"Delete task?"_s;
    // The title sits between curly quotes.
    return u"Delete \u201C"_s + target->title + u"\u201D?"_s;
}

QString MacPipelineTexts::deleteAlertMessage(const std::optional<TaskItem> &target, int laneCount)
{
    // An active recurring task gets the recurrence warning whatever its lane count. Completed
    // tasks and tasks without a recurrence fall through to the lane wording.
    if (target && target->recurrenceFrequency && !target->isCompleted.value_or(false))
        return u"Deleting an active recurring task stops its future occurrences. Completed occurrences stay in "
               u"history. This cannot be undone."_s;
    // Without a target the lane count is ignored. Zero or one lane gives only the closing
    // sentence; laneCount 3 gives "This task holds a place in 3 pipelines and will leave all of
    // them."
    const int count = target ? laneCount : 0;
    if (count < 2)
        return u"This cannot be undone."_s;
    return u"This task holds a place in "_s + QString::number(count)
        + u" pipelines and will leave all of them. This cannot be undone."_s;
}

QString MacPipelineTexts::removalLabel(const Profile &person, bool isViewersLane)
{
    if (isViewersLane)
        return u"Remove From My Pipeline"_s;
    return u"Remove From "_s + profile_names::displayName(person) + u"'s Pipeline"_s;
}

QString MacPipelineTexts::addLabel(const Profile &person, bool isViewersLane)
{
    if (isViewersLane)
        return u"Add To My Pipeline"_s;
    return u"Add To "_s + profile_names::displayName(person) + u"'s Pipeline"_s;
}

QString MacPipelineTexts::roleLabel(const Profile &person, bool isViewersLane)
{
    if (isViewersLane)
        return u"you"_s;
    // Any role other than pm reads as Member.
    return person.role == Profile::Role::pm ? u"PM"_s : u"Member"_s;
}

QString MacPipelineTexts::emptyLaneTitle(int poolCount)
{
    // Zero pool tasks means nothing is assigned to the person at all; otherwise tasks exist but
    // none has a place yet.
    return poolCount == 0 ? u"Nothing assigned"_s : u"Nothing added yet"_s;
}

QString MacPipelineTexts::emptyLaneSubtitle(bool needsAttention, int poolCount)
{
    // needsAttention wins over the pool count; 1 gives "1 open task", 4 gives "4 open tasks".
    if (needsAttention)
        return QString::number(poolCount) + (poolCount == 1 ? u" open task"_s : u" open tasks"_s)
            + u" with no agreed next step."_s;
    if (poolCount > 0)
        return u"Reveal below and add what comes first."_s;
    return u"Genuinely free."_s;
}

std::optional<QString> MacPipelineTexts::completionStatus(const QString &title, bool wasCompleted, int pipelineCount)
{
    // Reopening a task, or completing one that sat in fewer than two pipelines, shows no status.
    if (wasCompleted || pipelineCount < 2)
        return std::nullopt;
    return u"Completed \u201C"_s + title + u"\u201D, so it left all "_s + QString::number(pipelineCount)
        + u" pipelines it was in."_s;
}

QString MacPipelineTexts::placeTooltip(int place, const Profile &person)
{
    return u"Place "_s + QString::number(place) + u" in "_s + profile_names::displayName(person) + u"'s pipeline"_s;
}

QString MacPipelineTexts::removeFromPipelineHelp(const Profile &person)
{
    return u"Remove from "_s + profile_names::displayName(person) + u"'s pipeline"_s;
}

QString MacPipelineTexts::poolPillTooltip(int count)
{
    return QString::number(count) + u" assigned, with no place in this pipeline yet. Soonest due first."_s;
}

QString MacPipelineTexts::reorderHandleLabel(const QString &title)
{
    return u"Reorder task: "_s + title;
}

QString MacPipelineTexts::reorderHandleTooltip(const QString &title)
{
    return u"Drag to reorder "_s + title;
}
