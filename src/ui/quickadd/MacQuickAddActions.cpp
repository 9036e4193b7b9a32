#include "ui/quickadd/MacQuickAddActions.h"

#include "design/ProfileNames.h"

namespace {

const QChar space = QLatin1Char(' ');

// Case folding that does not depend on the locale.
QString folded(const QString &text)
{
    return text.toLower();
}

bool anyWordStartsWith(const QString &text, const QString &prefix)
{
    const QString lower = folded(text);
    qsizetype from = 0;
    while (from < lower.size()) {
        qsizetype to = lower.indexOf(space, from);
        if (to < 0)
            to = lower.size();
        if (to > from && QStringView(lower).mid(from, to - from).startsWith(prefix))
            return true;
        from = to + 1;
    }
    return false;
}

template <class Matches>
QList<MacQuickAddSuggestion> peopleMatching(const QList<QUuid> &assigneeIds, const QList<Profile> &team,
                                            const QList<Profile> &external, Matches matches)
{
    const QSet<QUuid> assigned(assigneeIds.cbegin(), assigneeIds.cend());
    QList<MacQuickAddSuggestion> out;
    const auto walk = [&](const QList<Profile> &people, bool isExternal) {
        for (const Profile &person : people) {
            if (!assigned.contains(person.id) && matches(profile_names::displayName(person)))
                out.append(MacQuickAddSuggestion::person(person, isExternal));
        }
    };
    walk(team, false);
    walk(external, true);
    return out;
}

} // namespace

QList<MacQuickAddSuggestion> MacQuickAddActions::suggestions(const QString &token) const
{
    const QString t = folded(token);
    if (t.size() < 2)
        return {};
    QList<MacQuickAddSuggestion> out;
    for (MacQuickAddShortcut shortcut : allQuickAddShortcuts) {
        if (folded(quickAddShortcutLabel(shortcut)).startsWith(t) && offersShortcut(shortcut))
            out.append(MacQuickAddSuggestion::shortcutOf(shortcut));
    }
    out.append(projectSuggestions(t));
    out.append(peopleSuggestions(t, assigneeIds, roster.team, roster.external));
    out.append(pipelineSuggestions(t));
    return out;
}

bool MacQuickAddActions::offersShortcut(MacQuickAddShortcut) const
{
    // Every shortcut sets a due date, so none is offered once the draft has one.
    return !dueDate.has_value();
}

QList<MacQuickAddSuggestion> MacQuickAddActions::projectSuggestions(const QString &token) const
{
    if (selectedProjectId)
        return {};
    const QString personal = QStringLiteral("Personal");
    QList<MacQuickAddSuggestion> out;
    for (const ProjectPickerGroup &group : projectGroups) {
        const bool isPersonal = group.kind == ProjectPickerGroup::Kind::personal;
        for (const Project &project : group.projects) {
            if (!anyWordStartsWith(isPersonal ? personal : project.name, token))
                continue;
            out.append(MacQuickAddSuggestion::projectOf(
                project, isPersonal ? personal : group.label + QStringLiteral(" > ") + project.name));
        }
    }
    return out;
}

QList<MacQuickAddSuggestion> MacQuickAddActions::pipelineSuggestions(const QString &token) const
{
    if (!QStringLiteral("pipeline").startsWith(token))
        return {};
    const QSet<QUuid> placed(placedUserIds.cbegin(), placedUserIds.cend());
    QList<MacQuickAddSuggestion> out;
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
    if (userId == viewerId)
        return MacQuickAddSuggestion::pipeline(*candidate, QStringLiteral("My Pipeline"),
                                               detailStart + QStringLiteral("my lane"));
    const QString name = profile_names::displayName(*candidate);
    return MacQuickAddSuggestion::pipeline(*candidate, name + QStringLiteral("'s Pipeline"),
                                           detailStart + name + QStringLiteral("'s lane"));
}

QList<MacQuickAddSuggestion> peopleSuggestions(const QString &token, const QList<QUuid> &assigneeIds,
                                               const QList<Profile> &team, const QList<Profile> &external)
{
    const QString t = folded(token);
    if (t.size() < 2)
        return {};
    return peopleMatching(assigneeIds, team, external, [&](const QString &name) { return anyWordStartsWith(name, t); });
}

QList<MacQuickAddSuggestion> mentionSuggestions(const QString &query, const QList<QUuid> &assigneeIds,
                                                const QList<Profile> &team, const QList<Profile> &external)
{
    const QString q = folded(query);
    return peopleMatching(assigneeIds, team, external,
                          [&](const QString &name) { return q.isEmpty() || folded(name).contains(q); });
}

Timestamp nextMonday(Timestamp date, const CalendarContext &calendar)
{
    const int isoWeekday = calendar.day(date).dayOfWeek(); // 1 = Monday … 7 = Sunday
    const int days = isoWeekday == 7 ? 1 : 8 - isoWeekday;
    return calendar.addDays(date, days).value_or(date);
}
