/*
 * Checks the decoders and encoders for stored subtask, note and link texts. Subtasks are a JSON
 * array that reads all or nothing: any bad element empties the whole list. Links accept both a
 * JSON array and an older line form. In the array form, bad member values skip one element, while
 * a non-object element or unparsable text empties the list. The encoders write compact JSON that
 * the decoders read back to equal values.
 */
#include "services/domain/TaskListTexts.h"

#include <gtest/gtest.h>

namespace {

// This user id is shared by the subtask cases. The decoder accepts it in either case, and the
// encoder writes it upper case without braces.
const QUuid user("{0f8fad5b-d9cb-469f-a165-70867728950e}");

TEST(DecodeSubtasks, BlankOrMalformedTextReadsAsNoEntries)
{
    // Each text here must decode to an empty list. The cases are: absence, blank text, an empty
    // array, non-JSON, a bare object, an entry without "done", a non-object element, a completer
    // id that is not a UUID, unterminated JSON and deeply nested brackets.
    const std::optional<QString> empty[] = {
        std::nullopt,
        QString(),
        QStringLiteral("  \n\t \r\n"),
        QStringLiteral("[]"),
        QStringLiteral("not json"),
        QStringLiteral("{\"text\":\"a\",\"done\":true}"),
        QStringLiteral("[{\"text\":\"a\",\"done\":true},{\"text\":\"b\"}]"),
        QStringLiteral("[{\"text\":\"a\",\"done\":true}, 3]"),
        QStringLiteral("[{\"text\":\"a\",\"done\":true,\"completedByUserId\":\"me\"}]"),
        QStringLiteral("[{\"text\":\"a\",\"done\":true}"),
        QString(2000, u'['),
    };
    for (const auto &text : empty)
        EXPECT_TRUE(decodeSubtasks(text).isEmpty()) << (text ? text->left(40).toStdString() : "absent");
}

TEST(DecodeSubtasks, ReadsEntriesInOrderIgnoringExtraMembers)
{
    // Surrounding whitespace, unknown members such as "id", a null completer and the escaped "\/"
    // are all accepted. The upper-case mention decodes to the same id as the lower-case completer.
    const auto subtasks = decodeSubtasks(
        QStringLiteral("\n [{\"id\":1,\"done\":false,\"text\":\"Book the room\",\"completedByUserId\":null},"
                       "{\"text\":\"Send the deck \\/ "
                       "notes\",\"done\":true,\"completedByUserId\":\"0f8fad5b-d9cb-469f-a165-70867728950e\","
                       "\"mentionedUserIds\":[\"0F8FAD5B-D9CB-469F-A165-70867728950E\"]}] "));
    ASSERT_EQ(subtasks.size(), 2);
    EXPECT_EQ(subtasks[0], (Subtask{QStringLiteral("Book the room"), false, std::nullopt, std::nullopt}));
    EXPECT_EQ(subtasks[1], (Subtask{QStringLiteral("Send the deck / notes"), true, user, QList<QUuid>{user}}));
}

TEST(EncodeSubtasks, WritesCompactJsonThatReadsBack)
{
    EXPECT_EQ(encodeSubtasks({}), QStringLiteral("[]"));
    // The second entry has an empty mention list, which must still be written, unlike the absent
    // members of the first entry.
    const QList<Subtask> subtasks{
        {QStringLiteral("Plain"), false, std::nullopt, std::nullopt},
        {QStringLiteral("Ticked \"quoted\" ünïcode"), true, user, QList<QUuid>{}},
    };
    const QString text = encodeSubtasks(subtasks);
    // Absent optional members are left out, a present but empty list is written as [], and
    // non-ASCII text stays unescaped.
    EXPECT_EQ(text,
              QStringLiteral(R"([{"text":"Plain","done":false},)"
                             R"({"text":"Ticked \"quoted\" ünïcode","done":true,)"
                             R"("completedByUserId":"0F8FAD5B-D9CB-469F-A165-70867728950E","mentionedUserIds":[]}])"));
    EXPECT_EQ(decodeSubtasks(text), subtasks);
}

TEST(NoteLines, SplitsAtEveryLineBreakAndDropsBlankLines)
{
    EXPECT_TRUE(noteLines(std::nullopt).isEmpty());
    EXPECT_TRUE(noteLines(QStringLiteral(" \r\n\t ")).isEmpty());
    EXPECT_EQ(noteLines(QStringLiteral("  first\r\n\r\n\tsecond  \n   \nthird\rfourth")),
              (QStringList{QStringLiteral("first"), QStringLiteral("second"), QStringLiteral("third"),
                           QStringLiteral("fourth")}));
    // Unicode line and paragraph separators, NEL, vertical tab and form feed all split lines, just
    // like \n and \r.
    EXPECT_EQ(noteLines(QStringLiteral("a\u2028b\u2029c\u0085d\x0B"
                                       "e\x0C"
                                       "f")),
              (QStringList{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c"), QStringLiteral("d"),
                           QStringLiteral("e"), QStringLiteral("f")}));
    // Order and duplicates stay; inner spaces stay; a no-break space is trimmed like a space.
    EXPECT_EQ(noteLines(QStringLiteral("same\nsame\n\u00A0two  words\u00A0")),
              (QStringList{QStringLiteral("same"), QStringLiteral("same"), QStringLiteral("two  words")}));
}

// Builds an expected link from UTF-8 text; the title is absent unless one is given.
LinkEntry link(const char *url, std::optional<QString> title = std::nullopt)
{
    return LinkEntry{QString::fromUtf8(url), std::move(title)};
}

TEST(ParseTaskLinks, ReadsTheJsonForm)
{
    // Only elements with a non-blank string url survive. Urls and titles are trimmed, and a null,
    // blank or non-string title reads as absent. Extra members such as "extra" are ignored.
    const auto links = parseTaskLinks(
        QStringLiteral("  \n[{\"url\":\"https:\\/\\/example.com\\/a\",\"title\":\" Spec \"},"
                       "{\"url\":\"  \"},{\"url\":5},{\"title\":\"no url\"},"
                       "{\"url\":\" example.org \",\"title\":null,\"extra\":1},{\"url\":\"x.io\",\"title\":\"  \"},"
                       "{\"url\":\"y.io\",\"title\":7}]"));
    EXPECT_EQ(links,
              (QList<LinkEntry>{link("https://example.com/a", QStringLiteral("Spec")), link("example.org"),
                                link("x.io"), link("y.io")}));
}

TEST(ParseTaskLinks, MalformedJsonFormReadsAsNoLinks)
{
    // Unlike a bad member value, a string, null or array element, or text that does not parse,
    // empties the whole list.
    for (const char *text : {"[", "[not json", "[{\"url\":\"a\"}, \"b\"]", "[{\"url\":\"a\"}, null]", "[[]]"})
        EXPECT_TRUE(parseTaskLinks(QString::fromUtf8(text)).isEmpty()) << text;
}

TEST(ParseTaskLinks, ReadsTheLineFormWithoutTitles)
{
    EXPECT_TRUE(parseTaskLinks(std::nullopt).isEmpty());
    EXPECT_TRUE(parseTaskLinks(QStringLiteral(" \n ")).isEmpty());
    // Text that does not open a JSON array is read line by line. Each line is trimmed, blank lines
    // are dropped and no titles are given.
    EXPECT_EQ(parseTaskLinks(QStringLiteral(" example.com/a \n\n\thttps://b.example \r\nc")),
              (QList<LinkEntry>{link("example.com/a"), link("https://b.example"), link("c")}));
}

TEST(EncodeTaskLinks, WritesTheJsonFormThatReadsBack)
{
    EXPECT_EQ(encodeTaskLinks({}), QStringLiteral("[]"));
    // The encoder trims titles and drops a blank one, but writes urls as given. The url padding
    // disappears only when the text is parsed back.
    const QString text = encodeTaskLinks({link(" https://example.com/a ", QStringLiteral("  Spec ")),
                                          link("b.io", QStringLiteral(" \t ")), link("c.io")});
    EXPECT_EQ(text,
              QStringLiteral(R"([{"url":" https://example.com/a ","title":"Spec"},{"url":"b.io"},{"url":"c.io"}])"));
    EXPECT_EQ(parseTaskLinks(text),
              (QList<LinkEntry>{link("https://example.com/a", QStringLiteral("Spec")), link("b.io"), link("c.io")}));
}

} // namespace
