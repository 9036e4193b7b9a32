/*
 * Tests for the quick-add suggestion engine. The fixture builds one candidate set: a personal
 * group and a "Marketing" section of projects, team people and an external person, and two lane
 * owners. Each test sets draft state on `actions`, such as the due date, project, assignees and
 * placed lanes, then types a token. It compares the ordered suggestion ids, or the labels and
 * details, against the expected ones. Free-standing tests cover mention matching, names with
 * combining marks and right-to-left text, and `nextMonday`.
 */
#include "ui/quickadd/MacQuickAddActions.h"

#include "QuickAddRows.h"

#include <gtest/gtest.h>

namespace {

// Keeps the suggestions' order, so a comparison checks ranking as well as membership.
QStringList ids(const QList<MacQuickAddSuggestion> &suggestions)
{
    QStringList out;
    for (const MacQuickAddSuggestion &s : suggestions)
        out.append(s.id());
    return out;
}

// Builds an expected id the way the tests expect the engine to: the prefix, then the uuid without
// braces in upper case, e.g. "person-" and {1a2b…} give "person-1A2B…".
QString idOf(const char *prefix, const QUuid &id)
{
    return QString::fromUtf8(prefix) + id.toString(QUuid::WithoutBraces).toUpper();
}

// A general composer's input: a marketing section with Website Redesign, a personal bucket, and
// Ann (team) and Bob (external) on offer.
class QuickAddEngine : public testing::Test {
protected:
    // Ann and the viewer go in the first people list and Bob in the second; the names and Bob's
    // "Beta" argument make "ma", "to" and "an" hit exactly the intended profiles.
    QuickAddEngine()
    {
        website = projectNamed("Website Redesign");
        tour = projectNamed("Tour");
        // Marked personal after creation so it can sit in the group of kind `personal`; its label
        // then comes from that group, "Personal", as the label test expects.
        bucket = projectNamed("__personal__me");
        bucket.isPersonal = true;
        ann = person("Ann Lee");
        bob = person("Bob Tomlin", QStringLiteral("Beta"));
        me = person("Maya Stone");
        // The viewer id lets lane labels tell "My Pipeline" apart from a colleague's lane.
        actions.viewerId = me.id;
        actions.candidates = MacQuickAddCandidates(MacQuickAddPeople{{ann, me}, {bob}},
                                                   {
                                                       ProjectPickerGroup{QStringLiteral("personal"),
                                                                          QStringLiteral("Personal"),
                                                                          {bucket},
                                                                          ProjectPickerGroup::Kind::personal},
                                                       ProjectPickerGroup{QStringLiteral("s1"),
                                                                          QStringLiteral("Marketing"),
                                                                          {website, tour},
                                                                          ProjectPickerGroup::Kind::section},
                                                   });
        // Only Ann and the viewer can get a lane; Bob and strangers never can.
        actions.laneCandidates = {ann, me};
    }

    Project website, tour, bucket;
    Profile ann, bob, me;
    MacQuickAddActions actions;
};

// Ranking is shortcuts, then projects, then people, then lanes. A single letter offers nothing,
// and an exact word in any case matches while a longer word does not. Project names match at any
// word start, as "re" finds Redesign.
TEST_F(QuickAddEngine, PlainWordsFindShortcutsProjectsPeopleAndLanesInThatOrder)
{
    struct Case {
        const char *token;
        QStringList expected;
    };
    // "to" finds today and tomorrow, the Tour project and Bob Tomlin; neither Ann nor Maya has a
    // word starting "to".
    const QList<Case> cases{
        {"t", {}},
        {"to", {"shortcut-today", "shortcut-tomorrow", idOf("project-", tour.id), idOf("person-", bob.id)}},
        {"TOMORROW", {"shortcut-tomorrow"}},
        {"tomorrows", {}},
        {"we", {idOf("project-", website.id)}},
        {"re", {idOf("project-", website.id)}},
        {"ma", {idOf("person-", me.id)}}, // the section label is never searched
        {"pe", {idOf("project-", bucket.id)}},
        {"nn", {}}, // a plain word matches word starts only
    };
    // The token is streamed into the failure message so a failing row of the table names itself.
    for (const Case &c : cases)
        EXPECT_EQ(ids(actions.suggestions(QString::fromUtf8(c.token))), c.expected) << c.token;
}

// A project in a section is labelled "<group> > <name>", while the personal bucket shows only its
// group label.
TEST_F(QuickAddEngine, ProjectLabelsNameTheirGroup)
{
    const QList<MacQuickAddSuggestion> found = actions.suggestions(QStringLiteral("web"));
    ASSERT_EQ(found.size(), 1);
    EXPECT_EQ(found[0].label, QStringLiteral("Marketing > Website Redesign"));
    EXPECT_EQ(actions.suggestions(QStringLiteral("personal")).value(0).label, QStringLiteral("Personal"));
}

TEST_F(QuickAddEngine, ADueDateOrAProjectSilencesTheirSuggestions)
{
    // Any due date, even time zero, counts as set and hides the date shortcuts.
    actions.dueDate = Timestamp::fromMicros(0);
    actions.selectedProjectId = website.id;
    // With both set, "to" loses today, tomorrow and Tour, leaving Bob.
    EXPECT_EQ(ids(actions.suggestions(QStringLiteral("to"))), QStringList{idOf("person-", bob.id)});
}

// Lanes follow the assignee order (viewer before Ann). The stranger is assigned but not a lane
// candidate, so it gets no lane. An over-long token ("pipelines") offers none, and a user already
// in `placedUserIds` is dropped.
TEST_F(QuickAddEngine, LanesAreOfferedForAssigneesWhoAreCandidatesAndNotPlaced)
{
    const Profile stranger = person("Pia Noone");
    actions.assigneeIds = {me.id, stranger.id, ann.id};
    EXPECT_EQ(ids(actions.suggestions(QStringLiteral("pip"))),
              (QStringList{idOf("pipeline-", me.id), idOf("pipeline-", ann.id)}));
    const QList<MacQuickAddSuggestion> lanes = actions.pipelineSuggestions(QStringLiteral("pipeline"));
    EXPECT_EQ(lanes.value(0).label, QStringLiteral("My Pipeline"));
    EXPECT_EQ(lanes.value(0).detail, QStringLiteral("Place this task at the bottom of my lane"));
    EXPECT_EQ(lanes.value(1).label, QStringLiteral("Ann Lee's Pipeline"));
    EXPECT_EQ(lanes.value(1).detail, QStringLiteral("Place this task at the bottom of Ann Lee's lane"));
    EXPECT_TRUE(actions.pipelineSuggestions(QStringLiteral("pipelines")).isEmpty());
    actions.placedUserIds = {ann.id};
    EXPECT_EQ(ids(actions.pipelineSuggestions(QStringLiteral("pi"))), QStringList{idOf("pipeline-", me.id)});
    // An assignee is never offered as a person, so no word gives both for one profile.
    EXPECT_FALSE(ids(actions.suggestions(QStringLiteral("an"))).contains(idOf("person-", ann.id)));
}

// A mention matches case-insensitively anywhere in a name, e.g. "AN" hits "Ann Lee" and "Joanna".
// Team people come before external ones, and ids in the second argument are left out, so an empty
// query lists everyone else. The external match carries `isExternal`.
TEST(QuickAddMentions, MatchAnywhereTeamFirstAndSkipAssignees)
{
    const Profile ann = person("Ann Lee");
    const Profile joanna = person("Joanna", QStringLiteral("Beta"));
    const Profile carl = person("Carl");
    const MacQuickAddCandidates people(MacQuickAddPeople{{ann, carl}, {joanna}});
    EXPECT_EQ(ids(mentionSuggestions(QStringLiteral("AN"), {}, people)),
              (QStringList{idOf("person-", ann.id), idOf("person-", joanna.id)}));
    EXPECT_EQ(ids(mentionSuggestions(QString(), {carl.id}, people)),
              (QStringList{idOf("person-", ann.id), idOf("person-", joanna.id)}));
    EXPECT_TRUE(mentionSuggestions(QStringLiteral("an"), {}, people).value(1).isExternal);
    // The same inner piece as a plain word finds nobody.
    EXPECT_TRUE(peopleSuggestions(QStringLiteral("nn"), {}, people).isEmpty());
}

// Matching must keep a combining accent as part of the query and handle a piece taken from the
// middle of a right-to-left name.
TEST(QuickAddMentions, MatchNamesWithCombiningMarksAndRightToLeftText)
{
    const Profile rene = person("Rene\u0301 Dubois");
    const Profile dana = person("\u05D3\u05E0\u05D4");
    EXPECT_EQ(
        mentionSuggestions(QStringLiteral("rene\u0301"), {}, MacQuickAddCandidates(MacQuickAddPeople{{rene, dana}, {}}))
            .size(),
        1);
    EXPECT_EQ(mentionSuggestions(QStringLiteral("\u05E0\u05D4"), {},
                                 MacQuickAddCandidates(MacQuickAddPeople{{rene, dana}, {}}))
                  .value(0)
                  .profile,
              dana);
}

TEST(QuickAddNextMonday, IsAlwaysAFutureMonday)
{
    // A Berlin calendar with English locale and weeks starting Monday; `day` maps a timestamp back
    // to a date in that zone.
    const CalendarContext calendar(QTimeZone("Europe/Berlin"), QLocale(QLocale::English), Qt::Monday, nullptr);
    struct Case {
        QDate day;
        QDate monday;
    };
    // Today's Monday counts as past, so a Monday jumps a full week, while Sunday and Saturday move
    // to the coming Monday.
    const QList<Case> cases{{QDate(2026, 12, 13), QDate(2026, 12, 14)},  // Sunday
                            {QDate(2026, 12, 14), QDate(2026, 12, 21)},  // Monday
                            {QDate(2026, 12, 19), QDate(2026, 12, 21)}}; // Saturday
    for (const Case &c : cases) {
        // The 15:00 local time is converted through the zone, and the optional result is
        // dereferenced, so conversion must succeed for these dates.
        const Timestamp noon = *Timestamp::fromQDateTime(QDateTime(c.day, QTime(15, 0), calendar.timeZone()));
        EXPECT_EQ(calendar.day(nextMonday(noon, calendar)), c.monday) << c.day.toString().toStdString();
    }
}

} // namespace
