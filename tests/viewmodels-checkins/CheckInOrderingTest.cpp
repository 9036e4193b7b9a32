/*
 * Checks the pure ordering rules behind the check-ins page. These rules pick one day's check-ins
 * and group them by author. They split the member directory into those who checked in and those
 * who did not. They decide who may delete a check-in, and they sort follow-ups and merge an edited
 * check-in back into a list. Small helpers build people, times and rows from single letters and
 * "hh:mm" strings on one fixed UTC day, so each expected list can be read straight from its
 * messages or names. One locale-bound name collation is shared by the roster calls, and its key
 * cache is also checked.
 */
#include "viewmodels/checkins/CheckInOrdering.h"

#include "viewmodels/checkins/CheckInNameCollation.h"

#include <QtCore/QDateTime>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
namespace order = check_in_ordering;

namespace {

// People by letter and check-ins at "hh:mm" of one day, so each case reads as it is meant.
QUuid person(char letter)
{
    // The letter's character code, as two hex digits, fills the end of an otherwise fixed UUID.
    // For example, 'a' (97) gives an id ending in 61. The same letter therefore always yields the
    // same id, which lets check-ins and profiles made in separate calls match by author.
    return QUuid(QStringLiteral("{00000000-0000-4000-8000-0000000000%1}").arg(int(letter), 2, 16, QLatin1Char('0')));
}

// Every time lands on the same UTC date, so only the clock time tells two check-ins apart.
Timestamp at(const QString &time)
{
    return *Timestamp::fromQDateTime(
        QDateTime(QDate(2026, 3, 3), QTime::fromString(time, u"hh:mm"_s), QTimeZone::utc()));
}

// Each row gets a fresh random id, so two calls with equal arguments still make distinct rows. The
// default message is the letter and the time, so checkIn('a', "10:00") reads "a 10:00". Passing
// another day changes only localCalendarDate and not createdAt, which lets a test set the day key
// and the timestamp apart.
CheckIn checkIn(char author, const QString &time, QString message = {}, QString day = u"2026-03-03"_s)
{
    CheckIn row;
    row.id = QUuid::createUuid();
    row.userId = person(author);
    row.organizationName = u"Harborview Studio"_s;
    row.message = message.isEmpty() ? QString(QLatin1Char(author)) + u' ' + time : std::move(message);
    row.createdAt = at(time);
    row.localCalendarDate = std::move(day);
    return row;
}

// The role defaults to member. Passing std::nullopt makes a profile without any role, and the name
// may be missing too.
Profile member(char letter, std::optional<QString> name, std::optional<Profile::Role> role = Profile::Role::member)
{
    Profile profile;
    profile.id = person(letter);
    profile.name = std::move(name);
    profile.role = role;
    return profile;
}

QStringList messages(const QList<CheckIn> &rows)
{
    QStringList texts;
    for (const CheckIn &row : rows)
        texts.append(row.message);
    return texts;
}

// A missing name is shown as "(none)" so the assertions can see where nameless profiles sort.
QStringList names(const QList<Profile> &profiles)
{
    QStringList texts;
    for (const Profile &profile : profiles)
        texts.append(profile.name.value_or(u"(none)"_s));
    return texts;
}

} // namespace

// The day is chosen by localCalendarDate alone. nextDay has the earliest createdAt (07:00 on the
// 3rd) yet stays out because its key is the 4th. The two 08:00 rows keep their input order, and a
// day that no row carries yields an empty list.
TEST(CheckInOrdering, DayEntriesKeepTheDayByItsKeyOldestFirstAndStable)
{
    const CheckIn late = checkIn('a', u"10:00"_s);
    const CheckIn tieFirst = checkIn('b', u"08:00"_s, u"tie first"_s);
    const CheckIn tieSecond = checkIn('c', u"08:00"_s, u"tie second"_s);
    const CheckIn nextDay = checkIn('a', u"07:00"_s, {}, u"2026-03-04"_s);
    EXPECT_EQ(messages(order::dayEntries(u"2026-03-03"_s, {late, nextDay, tieFirst, tieSecond})),
              (QStringList{u"tie first"_s, u"tie second"_s, u"a 10:00"_s}));
    EXPECT_TRUE(order::dayEntries(u"2026-03-05"_s, {late, nextDay}).isEmpty());
}

// Groups are led by each author's earliest check-in: a at 07:50, b at 08:00, c at 08:05. A still
// comes first even though its first listed row (08:30) is later than b's.
TEST(CheckInOrdering, GroupsCollectEachAuthorOldestFirstAndLeadWithTheEarliestAuthor)
{
    // A's check-ins arrive 08:30 then 07:50, B's at 08:00; one author arrives out of order.
    const QList<CheckIn> entries{checkIn('a', u"08:30"_s), checkIn('b', u"08:00"_s), checkIn('a', u"07:50"_s),
                                 checkIn('c', u"09:10"_s), checkIn('c', u"08:05"_s), checkIn('c', u"12:00"_s)};
    const QList<MacCheckInGroup> groups = order::groups(entries);
    ASSERT_EQ(groups.size(), 3);
    EXPECT_EQ(groups[0].userId, person('a'));
    EXPECT_EQ(messages(groups[0].entries), (QStringList{u"a 07:50"_s, u"a 08:30"_s}));
    EXPECT_EQ(groups[1].userId, person('b'));
    EXPECT_EQ(groups[2].userId, person('c'));
    EXPECT_EQ(messages(groups[2].entries), (QStringList{u"c 08:05"_s, u"c 09:10"_s, u"c 12:00"_s}));
    EXPECT_EQ(order::firstCheckInTime(entries, person('c')), at(u"08:05"_s));
    EXPECT_EQ(order::firstCheckInTime(entries, person('z')), std::nullopt);
    EXPECT_TRUE(order::groups({}).isEmpty());
}

// Bob is listed before Ann in the directory, yet the checked-in list starts with Ann. The outsider
// 'o' has no profile, so it adds nobody to either list.
TEST(CheckInOrdering, RosterSplitsTheMembersByWhetherTheyCheckedIn)
{
    const QList<Profile> members{member('b', u"Bob"_s), member('a', u"Ann"_s), member('z', u"Zed"_s),
                                 member('m', u"amy"_s), member('x', std::nullopt)};
    // An outsider's check-in forms a group but never enters the roster.
    const QList<CheckIn> entries{checkIn('b', u"09:00"_s), checkIn('a', u"08:30"_s), checkIn('a', u"07:50"_s),
                                 checkIn('o', u"06:00"_s)};
    CheckInNameCollation collation(QLocale(QLocale::English));

    EXPECT_EQ(names(order::checkedInProfiles(entries, members)), (QStringList{u"Ann"_s, u"Bob"_s}));
    // The signed-in user first, then names without regard to case; no name counts as empty.
    EXPECT_EQ(names(order::notCheckedInProfiles(entries, members, person('z'), collation)),
              (QStringList{u"Zed"_s, u"(none)"_s, u"amy"_s}));
    // With b signed in and already checked in, nobody is placed in front. The names follow
    // case-insensitively, so "amy" precedes "Zed" even though 'Z' sorts before 'a' by code point,
    // and the nameless profile sorts as an empty name, ahead of both.
    EXPECT_EQ(names(order::notCheckedInProfiles(entries, members, person('b'), collation)),
              (QStringList{u"(none)"_s, u"amy"_s, u"Zed"_s}));

    // A day without check-ins: nobody checked in, everyone else in name order behind the user.
    EXPECT_TRUE(order::checkedInProfiles({}, members).isEmpty());
    // With no check-ins, all five members are listed: Zed leads as the signed-in user. The others
    // follow, and "amy" precedes "Ann" because 'm' comes before 'n' once case is ignored.
    EXPECT_EQ(names(order::notCheckedInProfiles({}, members, person('z'), collation)),
              (QStringList{u"Zed"_s, u"(none)"_s, u"amy"_s, u"Ann"_s, u"Bob"_s}));
    // Before the directory has loaded both lists are empty.
    EXPECT_TRUE(order::notCheckedInProfiles(entries, {}, person('z'), collation).isEmpty());
}

// The three names compare equal under the collation, so only a stable sort keeps sam, Sam, SAM in
// directory order.
TEST(CheckInOrdering, EqualNamesAndTimesKeepTheDirectoryOrder)
{
    const QList<Profile> members{member('a', u"sam"_s), member('b', u"Sam"_s), member('c', u"SAM"_s)};
    CheckInNameCollation collation(QLocale(QLocale::English));
    EXPECT_EQ(names(order::notCheckedInProfiles({}, members, person('z'), collation)),
              (QStringList{u"sam"_s, u"Sam"_s, u"SAM"_s}));
    const QList<CheckIn> sameTime{checkIn('c', u"08:00"_s), checkIn('a', u"08:00"_s), checkIn('b', u"08:00"_s)};
    // All three check-ins are at 08:00 and arrive as c, a, b, yet the result follows the directory
    // order a, b, c.
    EXPECT_EQ(names(order::checkedInProfiles(sameTime, members)), (QStringList{u"sam"_s, u"Sam"_s, u"SAM"_s}));
    // Each name's key is made once however often the roster is sorted.
    order::notCheckedInProfiles({}, members, person('z'), collation);
    // The roster was sorted twice, at the call above and again just before this line. The count is
    // still 3 rather than 6, so the second sort reused each name's key.
    EXPECT_EQ(collation.cachedKeyCount(), 3);
}

// An author may delete their own check-in even before their profile has loaded. Someone else's
// check-in may be deleted only with the pm role, and a member or a profile without a role is
// refused.
TEST(CheckInOrdering, AuthorsDeleteTheirOwnAndManagersAnyone)
{
    const CheckIn mine = checkIn('u', u"08:00"_s);
    const CheckIn theirs = checkIn('o', u"08:00"_s);
    struct Case {
        const char *what;
        // A reference is held here, which is valid because mine and theirs outlive the array.
        const CheckIn &row;
        std::optional<Profile> viewer;
        bool allowed;
    };
    const Case cases[] = {
        {"own, profile not loaded", mine, std::nullopt, true},
        {"own, as a member", mine, member('u', u"U"_s), true},
        {"other's, profile not loaded", theirs, std::nullopt, false},
        {"other's, as a member", theirs, member('u', u"U"_s), false},
        {"other's, without a role", theirs, member('u', u"U"_s, std::nullopt), false},
        {"other's, as a manager", theirs, member('u', u"U"_s, Profile::Role::pm), true},
    };
    for (const Case &c : cases)
        EXPECT_EQ(order::canDelete(c.row, person('u'), c.viewer), c.allowed) << c.what;
}

// Updates are sorted by createdAt, and the two 10:00 updates keep their input order (tie a before
// tie b). A missing update list yields an empty one.
TEST(CheckInOrdering, FollowUpsRunOldestFirstAndMergesReplaceByIdentity)
{
    CheckInUpdate early{QUuid::createUuid(), u"early"_s, at(u"09:00"_s)};
    CheckInUpdate tieA{QUuid::createUuid(), u"tie a"_s, at(u"10:00"_s)};
    CheckInUpdate tieB{QUuid::createUuid(), u"tie b"_s, at(u"10:00"_s)};
    QStringList texts;
    for (const CheckInUpdate &update : order::sortedUpdates(QList<CheckInUpdate>{tieA, early, tieB}))
        texts.append(update.message);
    EXPECT_EQ(texts, (QStringList{u"early"_s, u"tie a"_s, u"tie b"_s}));
    EXPECT_TRUE(order::sortedUpdates(std::nullopt).isEmpty());

    CheckIn first = checkIn('a', u"08:00"_s);
    const CheckIn second = checkIn('b', u"09:00"_s);
    // The copy keeps first's id, and merged matches rows by that id.
    CheckIn edited = first;
    edited.updates = QList<CheckInUpdate>{early};
    // The input lists second before first, but the result holds two rows with edited at the front.
    // The edit therefore replaced first rather than being added.
    const QList<CheckIn> list = order::merged({second, first}, edited);
    ASSERT_EQ(list.size(), 2);
    EXPECT_EQ(list[0], edited);
    EXPECT_EQ(list[1], second);
}
