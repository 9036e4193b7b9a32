#include "ui/taskrows/MacPeopleByOrganization.h"

#include "design/ProfileNames.h"
#include "services/domain/NameSortKey.h"

#include <algorithm>
#include <vector>

MacQuickAddPeople splitPeopleByOrganization(QList<Profile> people, const std::optional<QString> &first,
                                            const std::optional<QString> &second)
{
    // An absent organisation name reads as the empty one, for the people as for the choice.
    const QString viewer = first.value_or(QString());
    const QString context = second.value_or(QString());
    const QString chosen = (!viewer.isEmpty() && !context.isEmpty() && viewer != context) ? context : viewer;

    // Rosters are organisation-sized: each display name is collated once, not per comparison.
    struct Keyed {
        NameSortKey key;
        qsizetype index;
    };
    std::vector<Keyed> keyed;
    keyed.reserve(size_t(people.size()));
    for (qsizetype i = 0; i < people.size(); ++i)
        keyed.push_back({NameSortKey(profile_names::displayName(people[i])), i});
    std::stable_sort(keyed.begin(), keyed.end(),
                     [](const Keyed &a, const Keyed &b) { return a.key.compare(b.key) < 0; });

    MacQuickAddPeople split;
    for (const Keyed &entry : keyed) {
        Profile &person = people[entry.index];
        if (person.organizationName.value_or(QString()) == chosen)
            split.team.append(std::move(person));
        else
            split.external.append(std::move(person));
    }
    return split;
}
