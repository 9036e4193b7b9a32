/*
 * Derives the label and the avatar letters shown for a person from an optional name and e-mail.
 * presentTrimmed trims spaces and tabs but not line breaks, and it treats blank text as missing,
 * so a name made only of spaces falls back to the e-mail. displayName trims both values, while
 * initials trims only the name. initials splits the chosen text, takes the first grapheme of at
 * most two parts and upper-cases them with ICU's root-locale full mapping.
 */
#include "design/ProfileNames.h"

#include <QtCore/QRegularExpression>
#include <QtCore/QStringList>
#include <QtCore/QTextBoundaryFinder>

#include <unicode/locid.h>
#include <unicode/unistr.h>

namespace {

// White space at either end, line breaks excepted: a name that ends in a line break keeps it.
QString trimmedOfSpaces(const QString &text)
{
    // Tab and every Unicode space separator (the ordinary space, the no-break space and the like)
    // count as space; a line feed is a control character, not a separator, so it stays.
    auto isSpace = [](QChar c) { return c == u'\t' || c.category() == QChar::Separator_Space; };
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && isSpace(text[begin]))
        ++begin;
    // This loop stops at begin, so an all-space text gives an empty slice and the two ends never
    // cross.
    while (end > begin && isSpace(text[end - 1]))
        --end;
    return text.sliced(begin, end - begin);
}

std::optional<QString> presentTrimmed(const std::optional<QString> &text)
{
    if (!text)
        return std::nullopt;
    QString trimmed = trimmedOfSpaces(*text);
    // Text that is blank after trimming counts as missing, the same as no value at all.
    if (trimmed.isEmpty())
        return std::nullopt;
    return trimmed;
}

QString firstGrapheme(const QString &text)
{
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    // toNextBoundary returns -1 when there is no further boundary, and in that case the whole text
    // is kept.
    const qsizetype end = finder.toNextBoundary();
    return text.left(end < 0 ? text.size() : end);
}

// Full Unicode upper-casing without a locale ("ß" becomes "SS").
QString fullUppercase(const QString &text)
{
    // QString's UTF-16 buffer goes to ICU as it is, with its length in code units, so surrogate
    // pairs stay whole.
    icu::UnicodeString unicode(reinterpret_cast<const UChar *>(text.utf16()), static_cast<int32_t>(text.size()));
    // The root locale gives the language-neutral mapping, so no locale's special casing rules
    // apply.
    unicode.toUpper(icu::Locale::getRoot());
    return QString(reinterpret_cast<const QChar *>(unicode.getBuffer()), unicode.length());
}

} // namespace

namespace profile_names {

QString displayName(const std::optional<QString> &name, const std::optional<QString> &email)
{
    if (std::optional<QString> trimmedName = presentTrimmed(name))
        return *trimmedName;
    if (std::optional<QString> trimmedEmail = presentTrimmed(email))
        return *trimmedEmail;
    return QStringLiteral("Unnamed");
}

QString initials(const std::optional<QString> &name, const std::optional<QString> &email)
{
    // A missing or blank name falls back to the e-mail untrimmed; a missing e-mail gives empty
    // text, which ends in "?".
    const QString source = presentTrimmed(name).value_or(email.value_or(QString()));
    static const QRegularExpression separators(QStringLiteral("[ .@]"));
    // SkipEmptyParts drops the gaps left by leading or repeated separators, so "  ada  lovelace"
    // gives two parts.
    const QStringList parts = source.split(separators, Qt::SkipEmptyParts);
    QString letters;
    // Only the first two parts count: "mary ann smith" gives "m" and "a", which upper-case to
    // "MA".
    for (qsizetype index = 0; index < parts.size() && index < 2; ++index)
        letters += firstGrapheme(parts[index]);
    if (letters.isEmpty())
        return QStringLiteral("?");
    return fullUppercase(letters);
}

} // namespace profile_names
