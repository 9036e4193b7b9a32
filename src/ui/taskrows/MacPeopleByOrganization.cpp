#include "ui/taskrows/MacPeopleByOrganization.h"

#include "design/ProfileNames.h"

#include <QtCore/QCollator>

#include <algorithm>

MacQuickAddPeople splitPeopleByOrganization(QList<Profile> people, const std::optional<QString> &first,
                                            const std::optional<QString> &second)
{
    const bool useSecond = first && second && !first->isEmpty() && !second->isEmpty() && *first != *second;
    const std::optional<QString> chosen = useSecond ? second : first;
    QCollator collator;
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    std::stable_sort(people.begin(), people.end(), [&](const Profile &a, const Profile &b) {
        return collator.compare(profile_names::displayName(a), profile_names::displayName(b)) < 0;
    });
    MacQuickAddPeople split;
    for (const Profile &person : std::as_const(people)) {
        if (chosen && person.organizationName == chosen)
            split.team.append(person);
        else
            split.external.append(person);
    }
    return split;
}
