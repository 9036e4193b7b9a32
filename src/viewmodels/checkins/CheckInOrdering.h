#pragma once

#include "models/CheckIn.h"
#include "models/CheckInUpdate.h"
#include "models/Profile.h"
#include "platform/foundation/Timestamp.h"
#include "viewmodels/checkins/MacCheckInGroup.h"

#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QUuid>

#include <optional>

class CheckInNameCollation;

// Every order of the Check-ins page and what it derives from one day's check-ins and the
// organisation's members. All sorts are stable, so equal keys keep the order of their source.
namespace check_in_ordering {

// Oldest first; equal times keep their order.
void sortByCreation(QList<CheckIn> &checkIns);
// A check-in's follow-ups, oldest first (absent counts as none).
QList<CheckInUpdate> sortedUpdates(const std::optional<QList<CheckInUpdate>> &updates);
// The check-ins filed under `dayKey` (compared as text), oldest first.
QList<CheckIn> dayEntries(const QString &dayKey, const QList<CheckIn> &checkIns);
// `list` without any check-in of the same id, with `checkIn` added, oldest first.
QList<CheckIn> merged(QList<CheckIn> list, const CheckIn &checkIn);

// One group per author, each oldest first; the author who checked in first leads.
QList<MacCheckInGroup> groups(const QList<CheckIn> &entries);
std::optional<Timestamp> firstCheckInTime(const QList<CheckIn> &entries, const QUuid &userId);
// The members who checked in, in the order of their first check-in.
QList<Profile> checkedInProfiles(const QList<CheckIn> &entries, const QList<Profile> &orgMembers);
// The members who did not: the signed-in user first, then by name without regard to case.
QList<Profile> notCheckedInProfiles(const QList<CheckIn> &entries, const QList<Profile> &orgMembers,
                                    const QUuid &userId, CheckInNameCollation &collation);
// Authors delete their own check-ins; project managers anyone's.
bool canDelete(const CheckIn &checkIn, const QUuid &userId, const std::optional<Profile> &currentUserProfile);

} // namespace check_in_ordering
