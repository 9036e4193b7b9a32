/*
 * Turns selected text into a quick-add title and optional notes, after it normalises line endings
 * and trims white space.
 */
#include "app/MacQuickAddPrefill.h"

#include <QStringList>

namespace {

// Trims the desktop's white space but keeps line feeds, which separate the lines.
QString trimmedLine(const QString &line)
{
    qsizetype start = 0;
    qsizetype end = line.size();
    // Shrinks the line from each end while the character is white space other than a line feed;
    // for example, "\t Buy milk  " gives "Buy milk".
    while (start < end && line.at(start).isSpace() && line.at(start) != u'\n')
        ++start;
    while (end > start && line.at(end - 1).isSpace() && line.at(end - 1) != u'\n')
        --end;
    return line.mid(start, end - start);
}

} // namespace

std::optional<MacQuickAddPrefill> MacQuickAddPrefill::fromSelection(const QString &text)
{
    QString normalized = text;
    // CRLF is replaced first and a lone CR after it, so "a\r\nb" becomes "a\nb" and not "a\n\nb".
    normalized.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    normalized.replace(u'\r', u'\n');
    normalized = normalized.trimmed();
    if (normalized.isEmpty())
        return std::nullopt;

    const QStringList lines = normalized.split(u'\n');
    for (qsizetype index = 0; index < lines.size(); ++index) {
        const QString title = trimmedLine(lines.at(index));
        if (title.isEmpty())
            continue;
        MacQuickAddPrefill prefill{title, std::nullopt};
        if (index + 1 < lines.size()) {
            // The lines after the title are joined back and trimmed as a whole; "Title\n\n  Notes
            // " gives the title "Title" and the notes "Notes", and blank rest gives no notes.
            const QString rest = lines.mid(index + 1).join(u'\n').trimmed();
            if (!rest.isEmpty())
                prefill.notes = rest;
        }
        return prefill;
    }
    return std::nullopt;
}
