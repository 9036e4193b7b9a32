/*
 * Checks the pure helpers behind the task detail panel: which sections show and in what order, the
 * counts shown in section bands, who may edit a task's content, how a picked day becomes a stored
 * due date, and how subtask, link and note rows are built from a task's stored text. Every value
 * comes from taskdetail_fixtures, so no backend or UI takes part. The band cases pass the result
 * of expectedUpdateCount on to placeholderRowCount and updatesBandCount, so each row checks the
 * three helpers together.
 */
#include "TaskDetailFixtures.h"

#include "ui/taskdetail/MacPanelDays.h"
#include "ui/taskdetail/MacPanelItemRows.h"
#include "ui/taskdetail/MacTaskDetailSections.h"

#include <gtest/gtest.h>

using namespace taskdetail_fixtures;
using Section = MacTaskDetailSections::Section;

TEST(MacTaskDetailSections, SectionsKeepTheirOrderAndAssigneesShowOnlyWhenAllowed)
{
    // sections(true) puts assignees between dueDate and attachments; sections(false) drops only
    // that entry and keeps the rest in the same order.
    EXPECT_EQ(MacTaskDetailSections::sections(true),
              (QList<Section>{Section::subtasks, Section::notes, Section::links, Section::dueDate, Section::assignees,
                              Section::attachments, Section::updates}));
    EXPECT_EQ(MacTaskDetailSections::sections(false),
              (QList<Section>{Section::subtasks, Section::notes, Section::links, Section::dueDate, Section::attachments,
                              Section::updates}));
}

TEST(MacTaskDetailSections, BandCounts)
{
    // The band counts done subtasks: one open item gives 0, and one done out of two gives 1. A
    // task with no subtasks text gives no count at all rather than 0.
    EXPECT_EQ(MacTaskDetailSections::subtaskBandCount(task()), std::nullopt);
    EXPECT_EQ(MacTaskDetailSections::subtaskBandCount(task(QStringLiteral(R"([{"text":"a","done":false}])"))), 0);
    EXPECT_EQ(MacTaskDetailSections::subtaskBandCount(
                  task(QStringLiteral(R"([{"text":"a","done":true},{"text":"b","done":false}])"))),
              1);

    // Each case is the update rows already loaded, the count known from elsewhere if any, then the
    // expected count, the placeholder rows and the number the band shows.
    struct Case {
        int updateRows;
        std::optional<int> known;
        int expected, placeholders, band;
    };
    // Traced: a known 40 with no rows expects 40 and the band shows 40, but placeholders stop at
    // 25. With 2 rows loaded and 5 known, the expected count is 0 and the band shows the 2 loaded
    // rows. An unknown count gives 0 throughout.
    const QList<Case> cases{
        {0, std::nullopt, 0, 0, 0}, {0, 3, 3, 3, 3}, {0, 40, 40, 25, 40}, {2, 5, 0, 0, 2}, {0, 0, 0, 0, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.known.value_or(-1));
        const int expected = MacTaskDetailSections::expectedUpdateCount(c.updateRows, c.known);
        EXPECT_EQ(expected, c.expected);
        EXPECT_EQ(MacTaskDetailSections::placeholderRowCount(expected), c.placeholders);
        EXPECT_EQ(MacTaskDetailSections::updatesBandCount(c.updateRows, expected), c.band);
    }
}

TEST(MacTaskDetailSections, WhoMayEditContent)
{
    // The profile belongs to one organisation and the team project to another; personal is the
    // same project with only the personal flag added.
    Profile me;
    me.id = id(5);
    me.organizationName = QStringLiteral("Acme");
    Project teamProject;
    teamProject.id = id(900);
    teamProject.organizationName = QStringLiteral("Other");
    Project personal = teamProject;
    personal.isPersonal = true;
    TaskItem assignedToMe = task();
    assignedToMe.assigneeIds = QList<QUuid>{id(5)};

    // With no profile the check allows editing. Being an assignee allows it even on a personal
    // project, and so does a task whose project is not in the list.
    EXPECT_TRUE(MacTaskDetailSections::canEditContent(task(), std::nullopt, {teamProject}));
    EXPECT_TRUE(MacTaskDetailSections::canEditContent(assignedToMe, me, {personal}));
    EXPECT_TRUE(MacTaskDetailSections::canEditContent(task(), me, {})); // project not known yet
    // An unassigned user is refused on another organisation's team project and on a personal
    // project; once the organisation names match, as set just below, the team project allows
    // editing.
    EXPECT_FALSE(MacTaskDetailSections::canEditContent(task(), me, {teamProject}));
    EXPECT_FALSE(MacTaskDetailSections::canEditContent(task(), me, {personal}));
    teamProject.organizationName = QStringLiteral("Acme");
    EXPECT_TRUE(MacTaskDetailSections::canEditContent(task(), me, {teamProject}));
}

TEST(MacPanelDays, APickedDayIsStoredAtLocalNoonAcrossDaylightSavingChanges)
{
    // Each case is a zone name, the picked day and a local time on it, chosen on nights when the
    // clocks change or at a year's end.
    struct Case {
        const char *zone;
        QDate day;
        QTime time;
    };
    const QList<Case> cases{
        {"Europe/Berlin", {2026, 3, 29}, {0, 30}},     // spring forward that night
        {"Europe/Berlin", {2026, 10, 25}, {23, 59}},   // fall back
        {"America/New_York", {2026, 3, 8}, {1, 0}},    // spring forward
        {"Pacific/Auckland", {2026, 12, 31}, {23, 0}}, // year end far east
        {"America/Sao_Paulo", {2026, 1, 1}, {0, 0}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.zone);
        const QString zone = QString::fromLatin1(c.zone);
        // The calendar's clock stands at the same moment as the pick, so only the zone and the day
        // decide the result.
        const CalendarContext cal = calendar(zone, at(zone, c.day, c.time));
        // The stored instant must read as 12:00 local on the picked day, even on a day with an
        // hour skipped or repeated.
        const Timestamp noon = MacPanelDays::dueDateAtNoon(at(zone, c.day, c.time), cal);
        const QDateTime local = cal.localDateTime(noon);
        EXPECT_EQ(local.date(), c.day);
        EXPECT_EQ(local.time(), QTime(12, 0));
    }
    // monthStart keeps the year and month and returns the first day of that month.
    EXPECT_EQ(MacPanelDays::monthStart(QDate(2026, 2, 28)), QDate(2026, 2, 1));
}

TEST(MacPanelItemRows, SubtasksNewestFirstAndLinksOpenOnlyForSafeSchemes)
{
    // Three stored subtasks come back newest first: C leads and keeps its stored index 2, so an
    // edit on a row targets its place in the stored list, not its place on screen.
    const QList<MacPanelItemRow> subtasks = MacPanelItemRows::subtasks(
        task(QStringLiteral(R"([{"text":"A","done":false},{"text":"B","done":true},{"text":"C","done":false}])")));
    ASSERT_EQ(subtasks.size(), 3);
    EXPECT_EQ(subtasks.first().text, QStringLiteral("C"));
    EXPECT_EQ(subtasks.first().index, 2);
    EXPECT_TRUE(subtasks.at(1).done);
    // hasRule is set on every row but the last, which has no separator under it.
    EXPECT_TRUE(subtasks.first().hasRule);
    EXPECT_FALSE(subtasks.last().hasRule);

    // Five links with different schemes all become rows, but only the https and mailto ones get an
    // openableUrl; the file, smb and custom-scheme links get an empty one.
    const QString links = QStringLiteral(R"([{"url":"https://example.com/a","title":"Spec"},)"
                                         R"({"url":"file:///etc/passwd"},{"url":"smb://server/share"},)"
                                         R"({"url":"mailto:team@example.com"},{"url":"zelvor-x://run"}])");
    const QList<MacPanelItemRow> rows = MacPanelItemRows::links(task({}, {}, links));
    ASSERT_EQ(rows.size(), 5);
    const QStringList openable{rows[0].openableUrl, rows[1].openableUrl, rows[2].openableUrl, rows[3].openableUrl,
                               rows[4].openableUrl};
    EXPECT_EQ(openable, (QStringList{"https://example.com/a", "", "", "mailto:team@example.com", ""}));
    // A link's title serves both as the shown text and as the starting title draft for editing.
    EXPECT_EQ(rows[0].text, QStringLiteral("Spec"));
    EXPECT_EQ(rows[0].titleDraft, QStringLiteral("Spec"));
    EXPECT_FALSE(rows.last().hasRule);

    // Text with a blank line between two words gives two note rows, and the second carries index
    // 1.
    const QList<MacPanelItemRow> notes = MacPanelItemRows::notes(task({}, QStringLiteral("one\n\ntwo")));
    ASSERT_EQ(notes.size(), 2);
    EXPECT_EQ(notes.at(1).text, QStringLiteral("two"));
    EXPECT_EQ(notes.at(1).index, 1);
}
