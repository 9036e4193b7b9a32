/*
 * Prepares quick add's people and projects once, folding each search text and building each
 * suggestion, then answers each keystroke by scanning those lists with a predicate. People keep
 * team before external, and projects keep group order. Every personal project both searches and
 * shows as "Personal". The shared matching template filters by predicate and by assignment, then
 * copies the matching suggestions in one pass.
 */
#include "ui/quickadd/MacQuickAddCandidates.h"

#include "design/ProfileNames.h"

#include <vector>

namespace {

const QChar space = QLatin1Char(' ');

// Words are separated by spaces; a prefix holding a space begins no word.
bool anyWordStartsWith(QStringView text, QStringView prefix)
{
    // Words begin only after a space, so a prefix containing one could never lie within a single
    // word.
    if (prefix.contains(space))
        return false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        // Positions that are spaces or inside a word are skipped, so only word starts are
        // compared. For example, "ann lee" with "le" is tested at 0 and 4, and matches at 4.
        if (text[i] == space || (i > 0 && text[i - 1] != space))
            continue;
        if (text.mid(i).startsWith(prefix))
            return true;
    }
    return false;
}

} // namespace

MacQuickAddCandidates::MacQuickAddCandidates(const MacQuickAddPeople &people,
                                             const QList<ProjectPickerGroup> &projectGroups)
{
    m_people.reserve(people.team.size() + people.external.size());
    const auto addPeople = [this](const QList<Profile> &list, bool isExternal) {
        for (const Profile &person : list)
            m_people.append(
                {folded(profile_names::displayName(person)), MacQuickAddSuggestion::person(person, isExternal)});
    };
    addPeople(people.team, false);
    addPeople(people.external, true);

    const QString personal = QStringLiteral("Personal");
    for (const ProjectPickerGroup &group : projectGroups) {
        const bool isPersonal = group.kind == ProjectPickerGroup::Kind::personal;
        for (const Project &project : group.projects) {
            // A team project's label adds its group before the name, but its search text is the
            // project name alone, so typing the group name does not match it.
            const QString label = isPersonal ? personal : group.label + QStringLiteral(" > ") + project.name;
            m_projects.append(
                {folded(isPersonal ? personal : project.name), MacQuickAddSuggestion::projectOf(project, label)});
        }
    }
}

QString MacQuickAddCandidates::folded(const QString &text)
{
    // QString::toLower maps case by Unicode rules rather than the locale, so search texts and
    // queries fold the same way everywhere.
    return text.toLower();
}

template <class Matches>
QList<MacQuickAddSuggestion> MacQuickAddCandidates::matching(const QList<Candidate> &candidates,
                                                             const QList<QUuid> &assigned, Matches matches)
{
    // Found first, copied once: the suggestions are large and a short query matches most people.
    std::vector<const Candidate *> found;
    for (const Candidate &candidate : candidates) {
        // Projects pass an empty assigned list, so for them only the predicate decides.
        if (matches(QStringView(candidate.searchText)) && !assigned.contains(candidate.suggestion.profile.id))
            found.push_back(&candidate);
    }
    QList<MacQuickAddSuggestion> out;
    // found points into the candidate list, which stays unchanged for the whole call.
    out.reserve(qsizetype(found.size()));
    for (const Candidate *candidate : found)
        out.append(candidate->suggestion);
    return out;
}

QList<MacQuickAddSuggestion> MacQuickAddCandidates::peopleWithWordStarting(QStringView prefix,
                                                                           const QList<QUuid> &assigned) const
{
    return matching(m_people, assigned, [prefix](QStringView name) { return anyWordStartsWith(name, prefix); });
}

QList<MacQuickAddSuggestion> MacQuickAddCandidates::peopleContaining(QStringView part,
                                                                     const QList<QUuid> &assigned) const
{
    // An empty part matches everyone, which the mention list relies on.
    return matching(m_people, assigned, [part](QStringView name) { return part.isEmpty() || name.contains(part); });
}

QList<MacQuickAddSuggestion> MacQuickAddCandidates::projectsWithWordStarting(QStringView prefix) const
{
    return matching(m_projects, {}, [prefix](QStringView name) { return anyWordStartsWith(name, prefix); });
}
