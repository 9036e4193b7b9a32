/*
 * Builds the web application's address for a project from its name, with a slug made of
 * lower-cased ASCII letters and digits joined by single hyphens.
 */
#include "ui/shell/MacProjectLink.h"

#include <QtCore/QList>
#include <QtCore/QStringView>

namespace MacProjectLink {

namespace {

// Only ASCII letters and digits count, so accented or other non-ASCII letters are dropped rather
// than kept.
bool isAsciiLetterOrDigit(char32_t c)
{
    return (c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z') || (c >= U'0' && c <= U'9');
}

bool isSeparator(char32_t c)
{
    return c == U'-' || c == U'_' || QChar::isSpace(c);
}

} // namespace

QString slug(const QString &name)
{
    QString result;
    bool pendingSeparator = false;
    // Iterating code points keeps a surrogate pair as one character; e.g. "  My_Project 2!" gives
    // "my-project-2", and "a!b" gives "ab" because a dropped character sets no separator.
    for (const char32_t c : QStringView(name.toLower()).toUcs4()) {
        if (isSeparator(c)) {
            pendingSeparator = true;
            continue;
        }
        if (!isAsciiLetterOrDigit(c))
            continue;
        // A run of separators becomes one hyphen; leading ones are trimmed by never writing them.
        if (pendingSeparator && !result.isEmpty())
            result += QLatin1Char('-');
        // A trailing separator is never written, because it would only be written before a
        // following kept character.
        pendingSeparator = false;
        result += QChar(c);
    }
    return result;
}

std::optional<QString> link(const QString &webAppBaseUrl, const QString &projectName)
{
    const QString projectSlug = slug(projectName);
    if (projectSlug.isEmpty())
        return std::nullopt;
    return webAppBaseUrl + QStringLiteral("/project/") + projectSlug;
}

} // namespace MacProjectLink
