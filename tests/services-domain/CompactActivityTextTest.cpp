/*
 * Pins the rules of compactActivityText. Runs of whitespace, including tabs, CR/LF and the line
 * separator, become single spaces, and the ends are trimmed. Text with nothing left becomes a lone
 * ellipsis. Text over the limit keeps limit minus one characters plus the ellipsis, counting
 * user-perceived characters rather than UTF-16 units.
 */
#include "services/domain/CompactActivityText.h"

#include <gtest/gtest.h>

namespace {

const QString ellipsis(QChar(0x2026));

TEST(CompactActivityText, CollapsesWhiteSpaceRunsIncludingLineBreaks)
{
    EXPECT_EQ(compactActivityText(QStringLiteral("  buy\t\tmilk\r\n and\u2028bread  ")),
              QStringLiteral("buy milk and bread"));
}

TEST(CompactActivityText, NothingLeftIsAnEllipsis)
{
    EXPECT_EQ(compactActivityText(QString()), ellipsis);
    EXPECT_EQ(compactActivityText(QStringLiteral(" \n\t ")), ellipsis);
}

TEST(CompactActivityText, CutsToTheLimitWithTheEllipsisAsLastCharacter)
{
    const QString hundred(100, u'x');
    const QString compact = compactActivityText(hundred);
    // 100 characters exceed the default limit of 72 shown here, so 71 stay and the ellipsis makes
    // the 72nd; exactly 72 characters are left whole.
    EXPECT_EQ(compact, QString(71, u'x') + ellipsis);
    EXPECT_EQ(compact.size(), 72);

    EXPECT_EQ(compactActivityText(QString(72, u'y')), QString(72, u'y'));
    // With a limit of 1 there is room only for the ellipsis.
    EXPECT_EQ(compactActivityText(QStringLiteral("abc"), 1), ellipsis);
    EXPECT_EQ(compactActivityText(QStringLiteral("abcd"), 3), QStringLiteral("ab") + ellipsis);
}

TEST(CompactActivityText, CountsUserPerceivedCharactersNotCodeUnits)
{
    // Flags are two code points (four UTF-16 units) each; a combining accent joins its letter.
    const QString flag = QStringLiteral("\U0001F1E9\U0001F1EA");
    QString flags;
    for (int i = 0; i < 5; ++i)
        flags += flag;
    EXPECT_EQ(compactActivityText(flags, 5), flags);
    // Five flags with a limit of 4 give three flags plus the ellipsis, four user-perceived
    // characters in all, though they span twelve UTF-16 units before the ellipsis.
    EXPECT_EQ(compactActivityText(flags, 4), flag + flag + flag + ellipsis);

    const QString accented = QStringLiteral("e\u0301e\u0301e\u0301");
    EXPECT_EQ(compactActivityText(accented, 3), accented);
    // Each e with its combining accent counts as one character, so a limit of 2 keeps one accented
    // e and the ellipsis.
    EXPECT_EQ(compactActivityText(accented, 2), QStringLiteral("e\u0301") + ellipsis);
}

} // namespace
