/*
 * Splits a quick-add title into user-perceived characters and finds the word that ends at the
 * caret, either as an "@" mention or as a plain word, so that suggestions can answer it and later
 * remove it. Every position these functions take or return counts grapheme clusters of the NFC
 * text. quickAddCaretFromCursor turns an editor's UTF-16 cursor into that count. tokenBeforeCaret
 * does the shared backward scan, and mentionToken and plainToken only decide whether its word
 * qualifies and what query it yields.
 */
#include "viewmodels/quickadd/MacQuickAddToken.h"

#include <QtCore/QRegularExpression>
#include <QtCore/QTextBoundaryFinder>

#include <algorithm>

namespace {

const QChar space = QLatin1Char(' ');
const QChar at = QLatin1Char('@');

// Joins the word's characters from start plus skip up to end. A skip of 1 drops a mention's "@",
// while the returned start still points at the "@".
MacQuickAddToken tokenOf(const MacQuickAddWord &word, int skip)
{
    QString query;
    for (int i = word.start + skip; i < word.end; ++i)
        query += word.characters[i];
    return MacQuickAddToken{query, word.start, word.end};
}

} // namespace

QStringList quickAddCharacters(const QString &text)
{
    // Normalizing first makes a decomposed accent and its precomposed form split the same way, so
    // positions agree for both spellings.
    const QString normalized = text.normalized(QString::NormalizationForm_C);
    QStringList characters;
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, normalized);
    qsizetype from = 0;
    // Each step yields the next boundary until -1, and the slice since the previous boundary is
    // one cluster.
    while (finder.toNextBoundary() != -1) {
        const qsizetype to = finder.position();
        characters.append(normalized.mid(from, to - from));
        from = to;
    }
    return characters;
}

int quickAddCaretFromCursor(const QString &text, int utf16Position)
{
    // Only the prefix before the cursor is split, and its cluster count is the caret. For example,
    // "e" plus a combining accent with the cursor at 2 gives caret 1.
    const int clamped = std::clamp(utf16Position, 0, int(text.size()));
    return int(quickAddCharacters(text.left(clamped)).size());
}

MacQuickAddWord tokenBeforeCaret(const QString &text, int caret)
{
    MacQuickAddWord word;
    word.characters = quickAddCharacters(text);
    // The caret is clamped into 0..character count. Start then walks back until it meets a space
    // or the beginning of the text, so a caret right after a space gives an empty word with start
    // equal to end.
    word.end = std::clamp(caret, 0, int(word.characters.size()));
    word.start = word.end;
    while (word.start > 0 && word.characters[word.start - 1] != space)
        --word.start;
    return word;
}

std::optional<MacQuickAddToken> mentionToken(const QString &text, int caret)
{
    const MacQuickAddWord word = tokenBeforeCaret(text, caret);
    // The empty-word test comes first so that the "@" test never indexes at end. A lone "@" still
    // yields a token with an empty query.
    if (word.end == word.start || word.characters[word.start] != at)
        return std::nullopt;
    return tokenOf(word, 1);
}

std::optional<MacQuickAddToken> plainToken(const QString &text, int caret)
{
    const MacQuickAddWord word = tokenBeforeCaret(text, caret);
    // A single character yields nothing, so one letter does not open suggestions. If "to" opens
    // the title, the token is query "to", start 0, end 2.
    if (word.end - word.start < 2 || word.characters[word.start] == at)
        return std::nullopt;
    return tokenOf(word, 0);
}

int caretAfterEdit(const QString &oldText, const QString &newText)
{
    // Compares character lists rather than code units. Turning "ab" into "axb" gives a common
    // prefix of 1 and growth of 1, so the caret lands at 2, just after the x. A deletion has
    // growth 0, so the caret lands at the first changed position.
    const QStringList before = quickAddCharacters(oldText);
    const QStringList after = quickAddCharacters(newText);
    int prefix = 0;
    while (prefix < before.size() && prefix < after.size() && before[prefix] == after[prefix])
        ++prefix;
    const int growth = std::max(0, int(after.size() - before.size()));
    return std::min(prefix + growth, int(after.size()));
}

QString removingToken(const QString &text, int start, int end)
{
    const QStringList characters = quickAddCharacters(text);
    // For a reversed range, a negative start or an end past the text, the text comes back exactly
    // as given, not in its NFC form.
    if (end < start || end > characters.size() || start < 0)
        return text;
    QString result;
    for (int i = 0; i < characters.size(); ++i) {
        if (i < start || i >= end)
            result += characters[i];
    }
    // Removing a word that sits between two spaces leaves a double space, which this collapses.
    // For example, removing "@ann" (5..9) from "call @ann today" gives "call today". Single
    // leading or trailing spaces stay.
    static const QRegularExpression spaces(QStringLiteral(" {2,}"));
    return result.replace(spaces, QStringLiteral(" "));
}
