/*
 * Checks the edit helpers that take a stored subtask, note or link text plus a typed value and
 * return the new stored text. Results are read back through the decoders of TaskListTexts. Each
 * helper returns std::nullopt when the typed value is blank, which lets a caller skip the write.
 * Stored text that cannot be read is replaced rather than rejected.
 */
#include "services/domain/TaskListTextEdits.h"
#include "services/domain/SubtaskProgress.h"
#include "services/domain/TaskListTexts.h"

#include <gtest/gtest.h>

namespace {

// subtaskProgress gives ticked entries against all entries. Absent text, blank text, an empty
// list, or text that does not decode (here an entry without "done") all give no progress rather
// than 0 of 0.
TEST(SubtaskProgress, CountsTickedEntriesAndIsAbsentWithoutEntries)
{
    EXPECT_EQ(subtaskProgress(QStringLiteral(R"([{"text":"a","done":true},{"text":"b","done":false}])")),
              (SubtaskProgress{1, 2}));
    EXPECT_EQ(subtaskProgress(QStringLiteral("[]")), std::nullopt);
    EXPECT_EQ(subtaskProgress(std::nullopt), std::nullopt);
    EXPECT_EQ(subtaskProgress(QStringLiteral(" \n ")), std::nullopt);
    EXPECT_EQ(subtaskProgress(QStringLiteral(R"([{"text":"a"}])")), std::nullopt);
}

TEST(AppendingSubtask, AddsAnOpenTrimmedEntryAndRepairsUnreadableText)
{
    // The typed text " b \n" is trimmed to "b", and the new entry is unticked with no completer
    // and no mentions.
    const std::optional<QString> text =
        appendingSubtask(QStringLiteral(R"([{"text":"a","done":true}])"), QStringLiteral("  b \n"));
    ASSERT_TRUE(text);
    const QList<Subtask> entries = decodeSubtasks(text);
    ASSERT_EQ(entries.size(), 2);
    EXPECT_EQ(entries[1], (Subtask{QStringLiteral("b"), false, std::nullopt, std::nullopt}));

    // Text that is not JSON decodes as no entries, so the result holds only the new entry.
    EXPECT_EQ(decodeSubtasks(appendingSubtask(QStringLiteral("not json"), QStringLiteral("c"))).size(), 1);
    EXPECT_EQ(appendingSubtask(QStringLiteral("[]"), QStringLiteral(" \t\n")), std::nullopt);
}

TEST(AppendingNote, AppendsToTheNormalisedLines)
{
    // The existing lines are trimmed, blank ones are dropped and breaks become "\n" before the
    // trimmed note is joined to them.
    EXPECT_EQ(appendingNote(QStringLiteral("  first \r\n\r\n\tsecond"), QStringLiteral(" third ")),
              QStringLiteral("first\nsecond\nthird"));
    EXPECT_EQ(appendingNote(std::nullopt, QStringLiteral("only")), QStringLiteral("only"));
    // A blank note leaves the text unchanged, which is signalled by std::nullopt.
    EXPECT_EQ(appendingNote(QStringLiteral("first"), QStringLiteral("\n ")), std::nullopt);
}

TEST(TypedTaskLink, NormalisesTheAddressAndAlwaysHasATitle)
{
    EXPECT_EQ(typedTaskLink(QStringLiteral(" www.example.com/spec "), QString()),
              (LinkEntry{QStringLiteral("https://www.example.com/spec"), QStringLiteral("example.com/spec")}));
    EXPECT_EQ(typedTaskLink(QStringLiteral("https://example.com"), QStringLiteral(" Spec \n")),
              (LinkEntry{QStringLiteral("https://example.com"), QStringLiteral("Spec")}));
    // An address that already has a scheme is kept as typed, and here the untitled link's title is
    // that whole address.
    EXPECT_EQ(typedTaskLink(QStringLiteral("mailto:dana@example.com"), QString()),
              (LinkEntry{QStringLiteral("mailto:dana@example.com"), QStringLiteral("mailto:dana@example.com")}));
    // A blank address gives no link at all, whatever the title.
    EXPECT_EQ(typedTaskLink(QStringLiteral("  "), QStringLiteral("Title")), std::nullopt);
}

TEST(AppendingTaskLink, RewritesLegacyLinesInTheJsonForm)
{
    // Stored text in the older form, one address per line, is rewritten as a JSON array. The old
    // line keeps its address as written and gets no title.
    const std::optional<QString> text =
        appendingTaskLink(QStringLiteral("old.example.com\n"), QStringLiteral("new.example.com"), QString());
    ASSERT_TRUE(text);
    EXPECT_TRUE(text->startsWith(u'['));
    EXPECT_EQ(parseTaskLinks(text),
              (QList<LinkEntry>{{QStringLiteral("old.example.com"), std::nullopt},
                                {QStringLiteral("https://new.example.com"), QStringLiteral("new.example.com")}}));
}

} // namespace
