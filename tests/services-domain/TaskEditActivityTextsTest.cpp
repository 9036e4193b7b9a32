/*
 * Checks the functions that turn a task edit into activity texts for title, subtasks, notes,
 * links, due date, recurrence and assignees. It also checks the log helpers that write those texts
 * as task rows. Each text function returns nothing or an empty list when the edit changes nothing
 * shown. The log helpers write one row per text, and only when an actor is given.
 */
#include "services/domain/TaskEditActivityTexts.h"
#include "services/domain/TaskEditActivityLog.h"

#include "RecordingActivityLog.h"

#include <gtest/gtest.h>

namespace task_edit_activity_texts_test {

// The single-character ellipsis used when a text is shortened or blank.
const QString ellipsis(QChar(0x2026));

// Builds a checklist JSON array from text and done pairs. The text is placed between quotes as
// given, so entries must not need escaping.
QString checklist(const QList<std::pair<const char *, bool>> &entries)
{
    QStringList items;
    for (const auto &[text, done] : entries)
        items.append(
            QStringLiteral("{\"text\":\"%1\",\"done\":%2}").arg(QString::fromUtf8(text), done ? "true" : "false"));
    return "[" + items.join(',') + "]";
}

TEST(TaskRenameText, WritesTheTrimmedShortenedTitleWhenItChanged)
{
    EXPECT_EQ(taskRenameText(QStringLiteral("Old"), QStringLiteral("  New title \n")),
              QStringLiteral("renamed task to: New title"));
    EXPECT_EQ(taskRenameText(QStringLiteral("Old"), QStringLiteral(" Old \n")), std::nullopt);
    EXPECT_EQ(taskRenameText(QStringLiteral("Old"), QStringLiteral(" \n ")), std::nullopt);
    // A 100-character title is cut to 71 characters plus the ellipsis.
    EXPECT_EQ(taskRenameText(QStringLiteral("Old"), QString(100, u't')),
              "renamed task to: " + QString(71, u't') + ellipsis);
}

TEST(SubtaskChangeTexts, ComparesEntriesByPosition)
{
    const QString before = checklist({{"a", false}, {"b", false}, {"c", false}});
    // Inserting at the front shifts every entry, and each position compares its old and new text.
    // The result is three renames plus an add for the last position, rather than one add.
    const QString inserted = checklist({{"new", false}, {"a", false}, {"b", false}, {"c", false}});
    EXPECT_EQ(
        subtaskChangeTexts(before, inserted),
        QStringList({"renamed subtask to: new", "renamed subtask to: a", "renamed subtask to: b", "added subtask: c"}));

    // A changed text and done flag at one position give a rename followed by a completion that
    // names the new text.
    EXPECT_EQ(subtaskChangeTexts(checklist({{"a", false}}), checklist({{"X", true}})),
              QStringList({"renamed subtask to: X", "completed subtask: X"}));
    // A removed entry is named by its old text.
    EXPECT_EQ(subtaskChangeTexts(checklist({{"a", true}, {"b", false}}), checklist({{"a", false}})),
              QStringList({"reopened subtask: a", "removed subtask: b"}));
    // A missing previous checklist counts as empty, and a blank text is shown as the ellipsis.
    EXPECT_EQ(subtaskChangeTexts(std::nullopt, checklist({{"   ", false}})),
              QStringList({"added subtask: " + ellipsis}));
}

TEST(SubtaskChangeTexts, UnreadableChecklistCountsAsEmpty)
{
    // An entry without its done field makes the whole old checklist unreadable. It is then treated
    // as empty, so b is reported as added.
    EXPECT_EQ(subtaskChangeTexts(QStringLiteral("[{\"text\":\"a\"}]"), checklist({{"b", false}})),
              QStringList({"added subtask: b"}));
    EXPECT_TRUE(subtaskChangeTexts(QStringLiteral("garbage"), QStringLiteral("[]")).isEmpty());
}

TEST(NoteChangeTexts, ComparesLinesAsMultisets)
{
    // Lines are counted: a, appearing twice before and once after, is one removal.
    EXPECT_EQ(noteChangeTexts(QStringLiteral("a\na\nb"), QStringLiteral("b\na")), QStringList({"removed note: a"}));
    // Lines are trimmed, carriage returns and blank lines are ignored, and order does not matter.
    EXPECT_TRUE(noteChangeTexts(QStringLiteral("a\nb"), QStringLiteral("  b \r\n\r\na")).isEmpty());
    // Additions come first in their new order, then removals.
    EXPECT_EQ(noteChangeTexts(QStringLiteral("call Sam\nold"), QStringLiteral("call Sam\nnew one\nnew two")),
              QStringList({"added note: new one", "added note: new two", "removed note: old"}));
}

TEST(LinkChangeTexts, KeysLinksByNormalisedLowerCaseAddress)
{
    const QString before = QStringLiteral(R"([{"url":"https://Example.com/A","title":"Spec"},{"url":"example.org"}])");
    const QString sameKeys =
        QStringLiteral(R"([{"url":"https://example.com/a","title":"Renamed"},{"url":"https://EXAMPLE.org"}])");
    // Keys ignore case and the https scheme, so the same two links under a new title report
    // nothing.
    EXPECT_TRUE(linkChangeTexts(before, sameKeys).isEmpty());

    const QString twoNew =
        QStringLiteral(R"([{"url":"docs.example.net","title":"  First \t"},{"url":"https://docs.example.net"}])");
    // Two entries with the same key count as one added link, labelled by its trimmed title.
    EXPECT_EQ(linkChangeTexts(std::nullopt, twoNew), QStringList({"added link: First"}));

    // Text that is not JSON is read as a single link whose key drops the www prefix and the
    // trailing newline. Without a title, a link is labelled by its normalised address. Sorting
    // makes the check independent of output order.
    QStringList texts = linkChangeTexts(before, QStringLiteral("www.example.com/new\n"));
    texts.sort();
    EXPECT_EQ(texts, QStringList({"added link: example.com/new", "removed link: Spec", "removed link: example.org"}));
}

TEST(DueDateChangeText, OnlyWhenTheInstantChanges)
{
    const Timestamp a = Timestamp::fromSeconds(100), b = Timestamp::fromSeconds(200);
    EXPECT_EQ(dueDateChangeText(std::nullopt, std::nullopt), std::nullopt);
    EXPECT_EQ(dueDateChangeText(a, a), std::nullopt);
    EXPECT_EQ(dueDateChangeText(a, b), QStringLiteral("set due date on"));
    EXPECT_EQ(dueDateChangeText(std::nullopt, b), QStringLiteral("set due date on"));
    // Setting or changing the instant reads "set due date on", and clearing it reads "removed due
    // date from".
    EXPECT_EQ(dueDateChangeText(a, std::nullopt), QStringLiteral("removed due date from"));
}

TEST(RecurrenceChangeText, NamesTheNewFrequency)
{
    using F = TaskRecurrenceFrequency;
    EXPECT_EQ(recurrenceChangeText(F::weekly, F::weekly), std::nullopt);
    EXPECT_EQ(recurrenceChangeText(std::nullopt, std::nullopt), std::nullopt);
    EXPECT_EQ(recurrenceChangeText(std::nullopt, F::monthly), QStringLiteral("set recurrence to monthly"));
    // The text names only the new frequency.
    EXPECT_EQ(recurrenceChangeText(F::daily, F::biweekly), QStringLiteral("set recurrence to biweekly"));
    EXPECT_EQ(recurrenceChangeText(F::yearly, std::nullopt), QStringLiteral("removed recurrence from"));
}

TEST(AssigneeChangeTexts, AddedThenRemovedWithNamesOrSomeone)
{
    const QUuid actor = QUuid::createUuid(), a = QUuid::createUuid(), b = QUuid::createUuid(), c = QUuid::createUuid(),
                blank = QUuid::createUuid();
    Profile alice, carol, nameless;
    alice.id = a;
    alice.name = QStringLiteral(" Alice ");
    carol.id = c;
    carol.name = QStringLiteral("Carol");
    nameless.id = blank;
    nameless.name = QStringLiteral("  ");
    // Alice's name is padded with spaces, and nameless has only whitespace.
    const QHash<QUuid, Profile> directory{{a, alice}, {c, carol}, {blank, nameless}};

    // Added assignees come before removed ones, and names are trimmed.
    EXPECT_EQ(assigneeChangeTexts({a, b}, {b, c}, actor, directory),
              QStringList({"assigned Carol to", "removed Alice from"}));
    // The actor is named as themselves, and a blank name or an id missing from the directory
    // becomes Someone.
    EXPECT_EQ(assigneeChangeTexts({}, {actor, blank, QUuid::createUuid()}, actor, directory),
              QStringList({"assigned themselves to", "assigned Someone to", "assigned Someone to"}));
    EXPECT_EQ(assigneeChangeTexts({actor}, {}, actor, directory), QStringList({"removed themselves from"}));
}

TEST(TaskEditLog, WritesOneTaskRowPerTextOnlyWithAnActor)
{
    TaskItem task;
    task.id = QUuid::createUuid();
    task.title = QStringLiteral("Old title");
    task.notes = QStringLiteral("keep");
    const QUuid actor = QUuid::createUuid();

    RecordingActivityLog log;
    // Without an actor, no row is written.
    logNoteChanges(log, task, QStringLiteral("keep\nnew"), std::nullopt);
    logTaskRename(log, task, QStringLiteral("New"), std::nullopt);
    EXPECT_TRUE(log.rows.isEmpty());

    logNoteChanges(log, task, QStringLiteral("keep\nnew"), actor);
    logTaskRename(log, task, QStringLiteral("  New title  "), actor);
    logDueDateChange(log, task, Timestamp::fromSeconds(5), actor);
    logRecurrenceChange(log, task, std::nullopt, actor);
    // The rename row names the new trimmed title as its target, while the others use the task's
    // current title. The recurrence call adds no row here.
    EXPECT_EQ(log.rows,
              (QList<RecordingActivityLog::Row>{
                  {actor, "added note: new", ActivityEvent::TargetType::task, task.id, "Old title"},
                  {actor, "renamed task to: New title", ActivityEvent::TargetType::task, task.id, "New title"},
                  {actor, "set due date on", ActivityEvent::TargetType::task, task.id, "Old title"}}));
}

} // namespace task_edit_activity_texts_test
