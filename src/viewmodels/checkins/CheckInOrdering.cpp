/*
 * Pure functions the Check-ins page calls on lists of check-ins and profiles. They filter one day,
 * merge a check-in in by id, group check-ins by author, and split the organisation's members into
 * those who checked in and those who did not. Each ordering uses std::stable_sort on creation time
 * or on name.
 */
#include "viewmodels/checkins/CheckInOrdering.h"

#include "viewmodels/checkins/CheckInNameCollation.h"

#include <QtCore/QHash>
#include <QtCore/QSet>

#include <algorithm>

namespace check_in_ordering {

void sortByCreation(QList<CheckIn> &checkIns)
{
    std::stable_sort(checkIns.begin(), checkIns.end(),
                     [](const CheckIn &a, const CheckIn &b) { return a.createdAt < b.createdAt; });
}

QList<CheckInUpdate> sortedUpdates(const std::optional<QList<CheckInUpdate>> &updates)
{
    QList<CheckInUpdate> sorted = updates.value_or(QList<CheckInUpdate>{});
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const CheckInUpdate &a, const CheckInUpdate &b) { return a.createdAt < b.createdAt; });
    return sorted;
}

QList<CheckIn> dayEntries(const QString &dayKey, const QList<CheckIn> &checkIns)
{
    QList<CheckIn> kept;
    for (const CheckIn &checkIn : checkIns) {
        if (checkIn.localCalendarDate == dayKey)
            kept.append(checkIn);
    }
    sortByCreation(kept);
    return kept;
}

QList<CheckIn> merged(QList<CheckIn> list, const CheckIn &checkIn)
{
    // Any copy with the same id is dropped before the append, so a check-in fetched or posted
    // again replaces the old copy instead of doubling it; the sort then puts it back in creation
    // order.
    list.removeIf([&](const CheckIn &other) { return other.id == checkIn.id; });
    list.append(checkIn);
    sortByCreation(list);
    return list;
}

QList<MacCheckInGroup> groups(const QList<CheckIn> &entries)
{
    QList<MacCheckInGroup> result;
    // Maps each author to the index of their group in `result`, so a group is found without a
    // scan. The indices hold because groups are only appended until the final sort.
    QHash<QUuid, qsizetype> groupOfAuthor;
    for (const CheckIn &checkIn : entries) {
        const auto found = groupOfAuthor.constFind(checkIn.userId);
        if (found != groupOfAuthor.constEnd()) {
            result[*found].entries.append(checkIn);
            continue;
        }
        groupOfAuthor.insert(checkIn.userId, result.size());
        result.append({checkIn.userId, {checkIn}});
    }
    for (MacCheckInGroup &group : result)
        sortByCreation(group.entries);
    std::stable_sort(result.begin(), result.end(), [](const MacCheckInGroup &a, const MacCheckInGroup &b) {
        // Each group holds at least the check-in that created it, and after the per-group sort its
        // first entry is the author's earliest. Example: A checks in at 9:05 and 8:50 and B at
        // 9:00; A's first is 8:50, so A leads, then B.
        return a.entries.first().createdAt < b.entries.first().createdAt;
    });
    return result;
}

std::optional<Timestamp> firstCheckInTime(const QList<CheckIn> &entries, const QUuid &userId)
{
    std::optional<Timestamp> first;
    for (const CheckIn &checkIn : entries) {
        if (checkIn.userId == userId && (!first || checkIn.createdAt < *first))
            first = checkIn.createdAt;
    }
    return first;
}

QList<Profile> checkedInProfiles(const QList<CheckIn> &entries, const QList<Profile> &orgMembers)
{
    QHash<QUuid, Timestamp> earliest;
    for (const CheckIn &checkIn : entries) {
        auto found = earliest.find(checkIn.userId);
        if (found == earliest.end())
            earliest.insert(checkIn.userId, checkIn.createdAt);
        else if (checkIn.createdAt < *found)
            *found = checkIn.createdAt;
    }
    struct Kept {
        Timestamp time;
        // Points into `orgMembers`, which outlives the call; the profiles are copied out only
        // after sorting.
        const Profile *profile;
    };
    QList<Kept> kept;
    // Walks the members, not the check-ins: an author who is not in `orgMembers` is left out, and
    // each member appears at most once.
    for (const Profile &profile : orgMembers) {
        const auto found = earliest.constFind(profile.id);
        if (found != earliest.constEnd())
            kept.append({*found, &profile});
    }
    std::stable_sort(kept.begin(), kept.end(), [](const Kept &a, const Kept &b) { return a.time < b.time; });
    QList<Profile> result;
    result.reserve(kept.size());
    for (const Kept &entry : kept)
        result.append(*entry.profile);
    return result;
}

QList<Profile> notCheckedInProfiles(const QList<CheckIn> &entries, const QList<Profile> &orgMembers,
                                    const QUuid &userId, CheckInNameCollation &collation)
{
    QSet<QUuid> authors;
    for (const CheckIn &checkIn : entries)
        authors.insert(checkIn.userId);
    QList<const Profile *> kept;
    for (const Profile &profile : orgMembers) {
        if (!authors.contains(profile.id))
            kept.append(&profile);
    }
    std::stable_sort(kept.begin(), kept.end(), [&](const Profile *a, const Profile *b) {
        const bool aIsUser = a->id == userId;
        const bool bIsUser = b->id == userId;
        // The signed-in user sorts before everyone. Comparing the user with themselves yields
        // false, which keeps the ordering strict.
        if (aIsUser || bIsUser)
            return aIsUser && !bIsUser;
        // A member without a name compares as an empty string.
        return collation.lessThan(a->name.value_or(QString()), b->name.value_or(QString()));
    });
    QList<Profile> result;
    result.reserve(kept.size());
    for (const Profile *profile : kept)
        result.append(*profile);
    return result;
}

bool canDelete(const CheckIn &checkIn, const QUuid &userId, const std::optional<Profile> &currentUserProfile)
{
    if (checkIn.userId == userId)
        return true;
    // Anyone else's check-in needs a profile with the pm role; with no profile loaded, only the
    // author may delete.
    return currentUserProfile && currentUserProfile->role == Profile::Role::pm;
}

} // namespace check_in_ordering
