/*
 * Builds the new column text for appending one typed entry to a task's subtasks, notes or links.
 * The existing text is decoded through TaskListTexts, the trimmed entry is appended, and the list
 * is encoded again. A malformed stored list therefore comes back well-formed, holding just the new
 * entry, and blank typed text gives none.
 */
#include "services/domain/TaskListTextEdits.h"

#include "services/domain/LinkRules.h"
#include "services/domain/TaskListTexts.h"
#include "services/domain/TextTrimming.h"

std::optional<QString> appendingSubtask(const std::optional<QString> &subtasksText, const QString &typedText)
{
    const QString text = fullyTrimmed(typedText);
    if (text.isEmpty())
        return std::nullopt;
    QList<Subtask> entries = decodeSubtasks(subtasksText);
    // The new entry is not done, and both of its optional fields are left empty.
    entries.append(Subtask{text, false, std::nullopt, std::nullopt});
    return encodeSubtasks(entries);
}

std::optional<QString> appendingNote(const std::optional<QString> &notesText, const QString &typedNote)
{
    const QString note = fullyTrimmed(typedNote);
    if (note.isEmpty())
        return std::nullopt;
    QStringList notes = noteLines(notesText);
    notes.append(note);
    // noteLines has already split and trimmed the existing notes, so rejoining with line feeds
    // also turns CR LF and other breaks into LF and drops blank lines.
    return notes.join(u'\n');
}

std::optional<LinkEntry> typedTaskLink(const QString &typedUrl, const QString &typedTitle)
{
    const QString trimmedUrl = fullyTrimmed(typedUrl);
    if (trimmedUrl.isEmpty())
        return std::nullopt;
    const QString url = normalizedLinkURL(trimmedUrl);
    QString title = fullyTrimmed(typedTitle);
    // The fallback host label is taken from the normalised address, not from the typed one.
    if (title.isEmpty())
        title = linkHostLabel(url).value_or(url);
    return LinkEntry{url, title};
}

std::optional<QString> appendingTaskLink(const std::optional<QString> &descriptionText, const QString &typedUrl,
                                         const QString &typedTitle)
{
    const std::optional<LinkEntry> link = typedTaskLink(typedUrl, typedTitle);
    if (!link)
        return std::nullopt;
    // A description in the older one-address-per-line form is rewritten in the JSON form here.
    QList<LinkEntry> links = parseTaskLinks(descriptionText);
    links.append(*link);
    return encodeTaskLinks(links);
}
