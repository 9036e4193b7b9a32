/*
 * Builds the quick-add suggestions for one typed word by asking each source in turn: shortcuts,
 * projects, people, then pipeline lanes. Each source first checks the draft's state (due date,
 * chosen project, assignees, lanes already placed) before matching. People and projects are
 * matched by the prepared MacQuickAddCandidates, while shortcuts and lanes are matched here
 * against fixed labels. The free functions serve the people and mention lists and the next-Monday
 * date without a draft.
 */
#include "ui/quickadd/MacQuickAddActions.h"

#include "design/ProfileNames.h"

namespace {

QString folded(const QString &text)
{
    return MacQuickAddCandidates::folded(text);
}

} // namespace

QList<MacQuickAddSuggestion> MacQuickAddActions::suggestions(const QString &token) const
{
    // The word is folded once here, and every source receives the folded word; projectSuggestions
    // relies on that.
    const QString t = folded(token);
    // An empty or one-character word yields nothing at all, not even shortcuts.
    if (t.size() < 2)
        return {};
    QList<MacQuickAddSuggestion> out;
    // Shortcuts match by a prefix of the whole label, not by a word inside it.
    for (MacQuickAddShortcut shortcut : allQuickAddShortcuts) {
        if (folded(quickAddShortcutLabel(shortcut)).startsWith(t) && offersShortcut(shortcut))
            out.append(MacQuickAddSuggestion::shortcutOf(shortcut));
    }
    QList<MacQuickAddSuggestion> projects = projectSuggestions(t);
    QList<MacQuickAddSuggestion> people = peopleSuggestions(t, assigneeIds, candidates);
    QList<MacQuickAddSuggestion> lanes = pipelineSuggestions(t);
    out.reserve(out.size() + projects.size() + people.size() + lanes.size());
    out.append(std::move(projects));
    out.append(std::move(people));
    out.append(std::move(lanes));
    return out;
}

bool MacQuickAddActions::offersShortcut(MacQuickAddShortcut) const
{
    // Every shortcut sets a due date, so none is offered once the draft has one.
    return !dueDate.has_value();
}

QList<MacQuickAddSuggestion> MacQuickAddActions::projectSuggestions(const QString &token) const
{
    // A draft that already has a project is offered no other.
    if (selectedProjectId)
        return {};
    return candidates.projectsWithWordStarting(token);
}

QList<MacQuickAddSuggestion> MacQuickAddActions::pipelineSuggestions(const QString &token) const
{
    // The word must be a prefix of "pipeline": "pi" through "pipeline" offer lanes, while
    // "pipelines" offers none.
    if (!QStringLiteral("pipeline").startsWith(token))
        return {};
    // A set turns each assignee's placed check into a hash lookup instead of a list scan.
    const QSet<QUuid> placed(placedUserIds.cbegin(), placedUserIds.cend());
    QList<MacQuickAddSuggestion> out;
    // Lanes follow assignee order; an assignee who is already placed or has no lane candidate is
    // skipped.
    for (const QUuid &id : assigneeIds) {
        if (std::optional<MacQuickAddSuggestion> lane = pipelineSuggestion(id, placed))
            out.append(*lane);
    }
    return out;
}

std::optional<MacQuickAddSuggestion> MacQuickAddActions::pipelineSuggestion(const QUuid &userId,
                                                                            const QSet<QUuid> &placed) const
{
    if (placed.contains(userId))
        return std::nullopt;
    const auto candidate =
        std::find_if(laneCandidates.cbegin(), laneCandidates.cend(), [&](const Profile &p) { return p.id == userId; });
    if (candidate == laneCandidates.cend())
        return std::nullopt;
    const QString detailStart = QStringLiteral("Place this task at the bottom of ");
    // The viewer's own lane is named from their side rather than by their display name.
    if (userId == viewerId)
        return MacQuickAddSuggestion::pipeline(*candidate, QStringLiteral("My Pipeline"),
                                               detailStart + QStringLiteral("my lane"));
    const QString name = profile_names::displayName(*candidate);
    return MacQuickAddSuggestion::pipeline(*candidate, name + QStringLiteral("'s Pipeline"),
                                           detailStart + name + QStringLiteral("'s lane"));
}

QList<MacQuickAddSuggestion> peopleSuggestions(const QString &token, const QList<QUuid> &assigneeIds,
                                               const MacQuickAddCandidates &candidates)
{
    // Folded here as well, since this free function may be called with an unfolded word.
    const QString t = folded(token);
    if (t.size() < 2)
        return {};
    return candidates.peopleWithWordStarting(t, assigneeIds);
}

QList<MacQuickAddSuggestion> mentionSuggestions(const QString &query, const QList<QUuid> &assigneeIds,
                                                const MacQuickAddCandidates &candidates)
{
    // There is no length check, so an empty query lists every person who is not an assignee.
    return candidates.peopleContaining(folded(query), assigneeIds);
}

Timestamp nextMonday(Timestamp date, const CalendarContext &calendar)
{
    const int isoWeekday = calendar.day(date).dayOfWeek(); // 1 = Monday … 7 = Sunday
    // Example: Wednesday (3) gives 8 - 3 = 5 days; Monday (1) gives 7; Sunday (7) gives 1.
    const int days = isoWeekday == 7 ? 1 : 8 - isoWeekday;
    // If the calendar cannot add the days, the date itself is returned.
    return calendar.addDays(date, days).value_or(date);
}
