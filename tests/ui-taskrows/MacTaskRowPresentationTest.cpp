/*
 * Tests `MacTaskRowPresentation::make`, which turns a task, its row metadata and a few display
 * flags into ready-to-draw texts, symbols, help strings and accessibility labels. `RowFixture`
 * fixes the clock and builds a relative-time formatter from the same calendar's locale and time
 * zone, so due-date wording is deterministic. The cases cover due text and overdue state, meta
 * counts and help, the completion-actor pill, the project path and the latest-update preview.
 */
#include "ui/taskrows/MacTaskRowPresentation.h"

#include "TaskRowsFixtures.h"
#include "services-domain/CalendarFixture.h"

#include "services/domain/RelativeTimeFormatter.h"

#include <gtest/gtest.h>

using namespace taskrows_fixtures;

namespace {

// Parts of the due line are joined with a middle dot padded by spaces.
const QString dot = QStringLiteral(" \u00B7 ");

struct RowFixture {
    // All due dates below are measured against this fixed moment.
    RowFixture() { calendar.clock->set(calendar.at(2026, 12, 12, 9)); }

    MacTaskRowPresentation make(const MacTaskRowPresentation::Inputs &inputs) const
    {
        return MacTaskRowPresentation::make(inputs, calendar.calendar, relativeTime);
    }

    CalendarFixture calendar;
    RelativeTimeFormatter relativeTime{calendar.calendar.locale(), calendar.calendar.timeZone()};
};

TEST(MacTaskRowPresentation, DueLineAndOverdueTag)
{
    const RowFixture f;
    struct Case {
        const char *name;
        std::optional<Timestamp> due;
        std::optional<bool> completed;
        std::optional<TaskRecurrenceFrequency> recurrence;
        QString dueText;
        bool overdue;
    };
    // A completed task shows no due text even with a due date. A due time earlier on the clock's
    // own day still reads TODAY and is not overdue; only the day before counts. Recurrence is
    // appended as a third part.
    const Case cases[] = {
        {"no due date", std::nullopt, std::nullopt, std::nullopt, "", false},
        {"completed with a due date", f.calendar.at(2026, 12, 1, 12), true, std::nullopt, "", false},
        {"due yesterday and open", f.calendar.at(2026, 12, 11, 12), false, std::nullopt, "YESTERDAY" + dot + "DEC 11",
         true},
        {"due today", f.calendar.at(2026, 12, 12, 0, 1), std::nullopt, std::nullopt, "TODAY" + dot + "DEC 12", false},
        {"biweekly tomorrow", f.calendar.at(2026, 12, 13, 12), std::nullopt, TaskRecurrenceFrequency::biweekly,
         "TOMORROW" + dot + "DEC 13" + dot + "EVERY TWO WEEKS", false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TaskItem value = task(1);
        value.dueDate = c.due;
        value.isCompleted = c.completed;
        value.recurrenceFrequency = c.recurrence;
        const auto row = f.make({value, {}, false, std::nullopt, false, false, std::nullopt});
        EXPECT_EQ(row.dueText, c.dueText);
        EXPECT_EQ(row.isOverdue, c.overdue);
    }
}

TEST(MacTaskRowPresentation, MetaItemsAndTheirHelp)
{
    const RowFixture f;
    TaskItem value = task(1);
    value.notes = QStringLiteral("  \n ");
    value.subtasks =
        QStringLiteral(R"([{"text":"a","done":false},{"text":"b","done":false},{"text":"c","done":false}])");
    TaskRowMeta meta;
    for (int i = 1; i <= 5; ++i)
        meta.assignees.append(person(i, QStringLiteral("P%1").arg(i)));
    meta.statusUpdateCount = 1;
    // Three subtasks are parsed from JSON, all undone, giving "0/3". Only three of the five
    // assignees are shown, but the help names all five.
    auto row = f.make({value, meta, false, std::nullopt, false, false, std::nullopt});
    EXPECT_FALSE(row.hasNotes) << "notes of only spaces and newlines";
    EXPECT_EQ(row.subtaskText, "0/3");
    EXPECT_FALSE(row.subtaskAnyDone);
    EXPECT_EQ(row.subtaskHelp, "0 of 3 subtasks done");
    EXPECT_EQ(row.shownAssignees.size(), 3);
    EXPECT_EQ(row.assigneeHelp, "P1, P2, P3, P4, P5");
    EXPECT_EQ(row.updateCountText, "1");
    EXPECT_EQ(row.updateCountHelp, "1 update");

    value.notes = QStringLiteral("Call back");
    value.subtasks = QStringLiteral(R"([{"text":"a","done":true},{"text":"b","done":false}])");
    value.isPriority = true;
    meta.statusUpdateCount = 2;
    // Priority switches the star to filled with removal help. With the sixth input true, the pick
    // help offers deselection.
    row = f.make({value, meta, false, std::nullopt, false, true, std::nullopt});
    EXPECT_TRUE(row.hasNotes);
    EXPECT_TRUE(row.subtaskAnyDone);
    EXPECT_EQ(row.updateCountHelp, "2 updates");
    EXPECT_EQ(row.starSymbol, "star.fill");
    EXPECT_EQ(row.starHelp, "Remove priority");
    EXPECT_EQ(row.checkboxHelp, "Mark as done (Ctrl+Return)");
    EXPECT_EQ(row.pickHelp, "Deselect task");

    meta.statusUpdateCount = 0;
    row = f.make({value, meta, false, std::nullopt, false, false, std::nullopt});
    // A zero update count produces no count text.
    EXPECT_EQ(row.updateCountText, "");
}

TEST(MacTaskRowPresentation, CompletionActorPillOnlyForCompletedTasks)
{
    const RowFixture f;
    TaskRowMeta meta;
    meta.completionActor = TaskCompletionActor{id(5), QStringLiteral("  élise  "), std::nullopt};
    TaskItem value = task(1);
    auto row = f.make({value, meta, false, std::nullopt, false, false, std::nullopt});
    EXPECT_FALSE(row.showsCompletionActor) << "an open task never shows the pill";

    value.isCompleted = true;
    row = f.make({value, meta, false, std::nullopt, false, false, std::nullopt});
    EXPECT_TRUE(row.showsCompletionActor);
    // The initial is taken from the trimmed name and upper-cased, while the label keeps the name
    // exactly as stored. A name of only whitespace gives "?".
    EXPECT_EQ(row.actorInitial, "É");
    EXPECT_EQ(row.actorLabel, "  élise   completed this") << "the label keeps the name as stored";
    EXPECT_EQ(row.checkboxHelp, "Mark as not done (Ctrl+Return)");
    EXPECT_EQ(MacTaskRowPresentation::actorInitialOf(" \n "), "?");
}

TEST(MacTaskRowPresentation, ProjectPathAndItsSpokenLabel)
{
    const RowFixture f;
    TaskRowMeta meta;
    Project personal = project(2, "__personal__abc");
    personal.isPersonal = true;
    meta.project = personal;
    // A personal project keeps its stored name for display, but is spoken as "Personal".
    auto row = f.make({task(1), meta, true, std::nullopt, false, false, std::nullopt});
    EXPECT_TRUE(row.showsProjectPath);
    EXPECT_EQ(row.projectName, "__personal__abc");
    EXPECT_EQ(row.projectPathAccessibilityLabel, "Project Personal");

    meta.project = project(3, "Website");
    const MacProjectPathParent parent{QStringLiteral("Design"), MacProjectPathParent::Kind::section};
    row = f.make({task(1), meta, true, parent, false, false, std::nullopt});
    EXPECT_EQ(row.projectParentLabel, "Design");
    // With a section parent, the spoken label names the section before the project.
    EXPECT_EQ(row.projectPathAccessibilityLabel, "Section Design, Project Website");

    row = f.make({task(1), {}, true, parent, false, false, std::nullopt});
    // The path needs both a project in the metadata and the third input set to true.
    EXPECT_FALSE(row.showsProjectPath) << "no project in meta";
    row = f.make({task(1), meta, false, parent, false, false, std::nullopt});
    EXPECT_FALSE(row.showsProjectPath);
}

TEST(MacTaskRowPresentation, UpdatePreviewHiddenWhileExpandedAndNamesSomeoneWithoutAuthor)
{
    const RowFixture f;
    StatusUpdate update;
    update.id = id(7);
    update.userId = id(8);
    update.status = QStringLiteral("in_progress");
    update.message = QStringLiteral("  Shipped the draft \n");
    update.createdAt = f.calendar.at(2026, 12, 12, 8);
    MacStatusUpdatePreview preview{update, std::nullopt};

    // The preview is hidden while the fifth input, named for expansion, is true.
    auto row = f.make({task(1), {}, false, std::nullopt, true, false, preview});
    EXPECT_FALSE(row.showsPreview);

    row = f.make({task(1), {}, false, std::nullopt, false, false, preview});
    EXPECT_TRUE(row.showsPreview);
    // With no author the preview names "Someone". The message is trimmed, and the relative time
    // begins with a middle dot.
    EXPECT_EQ(row.previewAuthorName, "Someone");
    EXPECT_EQ(row.previewMessage, "Shipped the draft");
    EXPECT_TRUE(row.previewTime.startsWith(QStringLiteral("· "))) << row.previewTime.toStdString();
    EXPECT_EQ(row.previewAccessibilityLabel, "Latest update from Someone: Shipped the draft");

    preview.author = person(8, "Ada");
    preview.update.createdAt.reset();
    row = f.make({task(1), {}, false, std::nullopt, false, false, preview});
    EXPECT_EQ(row.previewAuthorName, "Ada");
    // Without `createdAt` the preview time is empty.
    EXPECT_EQ(row.previewTime, "");
}

} // namespace
