/*
 * Checks the Check-ins page's text helpers by feeding fixed inputs to one group of
 * check_ins_page_texts functions per test and comparing the strings they return. Every date and
 * time is built on 3 March 2026 in UTC through at(), and a US English locale is passed wherever a
 * locale matters, so the expected strings do not depend on the machine's own zone or locale. The
 * table-driven tests stream their inputs on failure, so a failing row can be identified.
 */
#include "ui/checkins/MacCheckInsPageTexts.h"

#include <QtCore/QDateTime>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
namespace texts = check_ins_page_texts;
using Kind = MacCheckInsModel::LoadState::Kind;

namespace {

// Passed explicitly so that month names, AM and PM texts and date formats in the expected strings
// are the same on every machine.
const QLocale english(QLocale::English, QLocale::UnitedStates);
const QDate march3(2026, 3, 3);

// Builds a UTC instant at the given hour and minute on march3. The dereference relies on
// fromQDateTime returning a value for a valid UTC date-time.
Timestamp at(int hour, int minute)
{
    return *Timestamp::fromQDateTime(QDateTime(march3, QTime(hour, minute), QTimeZone::utc()));
}

} // namespace

TEST(CheckInsPageTexts, TheBodyNeverHidesCheckInsOnScreen)
{
    struct Case {
        MacCheckInsModel::LoadState state;
        bool hasEntries;
        const char *shown;
    };
    // Entries already on hand keep the page up while loading and after an error. Disabled wins
    // over entries and shows "unavailable". Idle shows the spinner even when entries exist, and a
    // loaded day with no entries still shows the page.
    const Case cases[] = {
        {{Kind::idle, {}}, true, "spinner"},         {{Kind::loading, {}}, false, "spinner"},
        {{Kind::loading, {}}, true, "page"},         {{Kind::loaded, {}}, false, "page"},
        {{Kind::disabled, {}}, true, "unavailable"}, {{Kind::error, u"Offline"_s}, false, "failure"},
        {{Kind::error, u"Offline"_s}, true, "page"},
    };
    // The kind is streamed as an int together with the entries flag, so a failure names its row.
    for (const Case &c : cases)
        EXPECT_EQ(texts::content(c.state, c.hasEntries), QString::fromLatin1(c.shown))
            << int(c.state.kind) << c.hasEntries;
}

TEST(CheckInsPageTexts, TheUnavailableMessageFollowsTheViewersRole)
{
    Profile manager;
    manager.role = Profile::Role::pm;
    Profile member;
    member.role = Profile::Role::member;
    const QString toManager = u"You can turn daily check-ins back on in Project settings on the web."_s;
    const QString toOthers = u"Your project manager has turned off daily check-ins for this team."_s;
    // Only the pm role is pointed to Project settings. A member, a default-constructed Profile and
    // no profile at all get the message naming the project manager.
    EXPECT_EQ(texts::unavailableMessage(manager), toManager);
    EXPECT_EQ(texts::unavailableMessage(member), toOthers);
    EXPECT_EQ(texts::unavailableMessage(Profile()), toOthers);
    EXPECT_EQ(texts::unavailableMessage(std::nullopt), toOthers);
}

TEST(CheckInsPageTexts, TodayAndAPastDayReadDifferently)
{
    // The bool tells whether the day shown is today. The past-day variants drop "today".
    EXPECT_EQ(texts::notCheckedInTitle(true), u"Not checked in today"_s);
    EXPECT_EQ(texts::notCheckedInTitle(false), u"Did not check in"_s);
    EXPECT_EQ(texts::checkedInTitle(true), u"Checked in today"_s);
    EXPECT_EQ(texts::checkedInTitle(false), u"Checked in"_s);
    EXPECT_EQ(texts::emptyTitle(true), u"No check-ins yet today"_s);
    EXPECT_EQ(texts::emptyTitle(false), u"No check-ins"_s);
    EXPECT_EQ(texts::emptyMessage(true, march3, english), u"Be the first. Write what you are working on above."_s);
    EXPECT_EQ(texts::emptyMessage(false, march3, english), u"Nobody posted an update on March 3, 2026."_s);
    // Today's subtitle ignores the date. A past day's subtitle is the full weekday date in the
    // given locale.
    EXPECT_EQ(texts::subtitle(true, march3, english), u"What everyone is working on today. Resets at midnight."_s);
    EXPECT_EQ(texts::subtitle(false, march3, english), u"Tuesday, March 3, 2026"_s);
}

TEST(CheckInsPageTexts, TheComposerAsksForACheckInThenForFollowUps)
{
    // The first argument tells whether the viewer has already checked in. While it is false, the
    // prompt depends on the day: on a past day it carries the locale's short date, "Mar 3". Once
    // it is true, the follow-up prompt is the same for any day, and the button reads "Send
    // update".
    EXPECT_EQ(texts::prompt(false, true, march3, english), u"What are you working on today?"_s);
    EXPECT_EQ(texts::prompt(false, false, march3, english), u"What were you working on Mar 3?"_s);
    EXPECT_EQ(texts::prompt(true, true, march3, english), u"Anything else you worked on or want the team to know?"_s);
    EXPECT_EQ(texts::prompt(true, false, march3, english), u"Anything else you worked on or want the team to know?"_s);
    EXPECT_EQ(texts::submitLabel(false), u"Check in"_s);
    EXPECT_EQ(texts::submitLabel(true), u"Send update"_s);

    struct Case {
        QString draft;
        bool submitting;
        bool allowed;
    };
    // Empty and whitespace-only drafts are refused. A real draft is allowed only while no
    // submission is in flight.
    for (const Case &c : {Case{u""_s, false, false}, Case{u"  \n "_s, false, false}, Case{u"Shipping"_s, false, true},
                          Case{u"Shipping"_s, true, false}})
        EXPECT_EQ(texts::canSubmit(c.draft, c.submitting), c.allowed) << c.draft.toStdString() << c.submitting;
}

TEST(CheckInsPageTexts, TheDeleteMessageNamesWhatGoes)
{
    // Both ids are random, so only the directory hash ties the colleague to a name.
    const QUuid me = QUuid::createUuid();
    const QUuid colleague = QUuid::createUuid();
    Profile known;
    known.id = colleague;
    // The padded name is expected back trimmed in the message.
    known.name = u"  Priya Natarajan "_s;
    const CheckInUpdate line{QUuid::createUuid(), u"more"_s, at(10, 0)};
    const auto checkIn = [&](const QUuid &author, int followUps) {
        CheckIn row;
        row.userId = author;
        // A followUps value of -1 leaves updates as a default CheckIn has them, and 0 sets an
        // empty list. Both cases expect the same message.
        if (followUps >= 0)
            row.updates = QList<CheckInUpdate>(followUps, line);
        return row;
    };
    const QHash<QUuid, Profile> directory{{colleague, known}};
    struct Case {
        std::optional<CheckIn> target;
        QHash<QUuid, Profile> profiles;
        QString message;
    };
    // The viewer's own check-in counts its follow-ups with a singular or plural noun. A
    // colleague's check-in uses the trimmed directory name and never counts follow-ups. An author
    // missing from the profiles reads "This person". No target gives an empty string.
    const Case cases[] = {
        {std::nullopt, directory, QString()},
        {checkIn(me, -1), directory, u"Your check-in will be removed for everyone."_s},
        {checkIn(me, 0), directory, u"Your check-in will be removed for everyone."_s},
        {checkIn(me, 1), directory, u"Your check-in and its 1 follow-up message will be removed for everyone."_s},
        {checkIn(me, 3), directory, u"Your check-in and its 3 follow-up messages will be removed for everyone."_s},
        {checkIn(colleague, 2), directory, u"Priya Natarajan's check-in will be removed for everyone."_s},
        {checkIn(colleague, 0), {}, u"This person's check-in will be removed for everyone."_s},
    };
    for (const Case &c : cases)
        EXPECT_EQ(texts::deleteMessage(c.target, me, c.profiles), c.message);
}

TEST(CheckInsPageTexts, TheTimeColumnReadsLikeAWallClockInEveryLocale)
{
    const QLocale german(QLocale::German, QLocale::Germany);
    struct Case {
        Timestamp time;
        const char *clock;
    };
    // clockText is a 12-hour clock with no period and no leading zero: 14:05 reads 2:05, 0:30
    // reads 12:30, and noon stays 12:00.
    for (const Case &c :
         {Case{at(14, 5), "2:05"}, Case{at(0, 30), "12:30"}, Case{at(12, 0), "12:00"}, Case{at(9, 41), "9:41"}})
        EXPECT_EQ(texts::clockText(c.time, QTimeZone::utc()), QString::fromLatin1(c.clock));
    EXPECT_EQ(texts::periodText(at(14, 5), QTimeZone::utc(), english), english.pmText());
    // periodText picks the locale's AM or PM text by the hour, so 11:59 is still AM.
    EXPECT_EQ(texts::periodText(at(11, 59), QTimeZone::utc(), english), english.amText());
    // The German case still splits the day at noon and returns the German locale's PM text.
    EXPECT_EQ(texts::periodText(at(14, 5), QTimeZone::utc(), german), german.pmText());
    // Elsewhere the locale's own clock: 24-hour in German.
    EXPECT_EQ(texts::shortTime(at(14, 5), QTimeZone::utc(), german), u"14:05"_s);
    EXPECT_EQ(texts::checkedInAt(at(14, 5), QTimeZone::utc(), german), u"Checked in at 14:05"_s);
    // shortDate uses the locale's abbreviated month and includes the year.
    EXPECT_EQ(texts::shortDate(at(14, 5), QTimeZone::utc(), english), u"Mar 3, 2026"_s);
    // The zone decides the day and the hour.
    EXPECT_EQ(texts::clockText(at(23, 30), QTimeZone("Europe/Berlin")), u"12:30"_s);
    EXPECT_EQ(texts::periodText(at(23, 30), QTimeZone("Europe/Berlin"), english), english.amText());
}
