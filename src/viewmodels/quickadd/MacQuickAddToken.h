#pragma once

#include <QtCore/QString>
#include <QtCore/QStringList>

#include <optional>

// The word at the caret of a quick-add title that the suggestions answer. Positions count
// user-perceived characters (grapheme clusters of the NFC text): an emoji with a skin tone or a
// letter with a combining accent is one position. For a mention `start` is the position of its
// "@" and `query` what follows it; for a plain token `query` is the whole word as typed.
struct MacQuickAddToken {
    QString query;
    int start = 0;
    int end = 0;

    friend bool operator==(const MacQuickAddToken &, const MacQuickAddToken &) = default;
};

// The word that ends at `caret`, with its start and the clamped caret.
struct MacQuickAddWord {
    QStringList characters;
    int start = 0;
    int end = 0;
};

// The text split into grapheme clusters of its NFC form.
QStringList quickAddCharacters(const QString &text);
// Where the caret stands, in characters, when it is `utf16Position` code units into `text`.
int quickAddCaretFromCursor(const QString &text, int utf16Position);

MacQuickAddWord tokenBeforeCaret(const QString &text, int caret);
// The "@" word at the caret; its query may be empty.
std::optional<MacQuickAddToken> mentionToken(const QString &text, int caret);
// A word of at least two characters at the caret that does not begin with "@".
std::optional<MacQuickAddToken> plainToken(const QString &text, int caret);
// The caret after an edit turned `oldText` into `newText`, guessed from the common prefix and
// the growth; used only when the field cannot say where its caret is.
int caretAfterEdit(const QString &oldText, const QString &newText);
// The text without the characters start..end, every run of spaces collapsed to one; unchanged
// when the range does not lie in the text.
QString removingToken(const QString &text, int start, int end);
