/*
 * Computes the replacement list for a single subtask, note or link edit on a task's detail panel.
 * Each function decodes the stored list from the task, checks the index, and answers nullopt when
 * nothing should be written. Blank input falls through to the matching deletion.
 */
#include "viewmodels/tasks/TaskContentEdits.h"

#include "services/domain/LinkRules.h"
#include "services/domain/TaskListTexts.h"
#include "services/domain/TextTrimming.h"

#include <QtCore/QRegularExpression>

namespace {

// One note line from typed text: its lines trimmed of spaces and tabs, blank ones dropped,
// joined by one space.
QString foldedNoteLine(const QString &text)
{
    // Any Unicode line break splits the text, including vertical tab, form feed, next line, and
    // the line and paragraph separators.
    static const QRegularExpression lineBreaks(QStringLiteral("[\\n\\x0B\\f\\r\\x{0085}\\x{2028}\\x{2029}]"));
    QStringList pieces;
    for (const QString &piece : text.split(lineBreaks, Qt::SkipEmptyParts)) {
        // Pieces holding only spaces or tabs trim to empty and are dropped, so "a\n \nb" becomes
        // "a b".
        const QString trimmed = whitespaceTrimmed(piece);
        if (!trimmed.isEmpty())
            pieces.append(trimmed);
    }
    return pieces.join(u' ');
}

// Takes the list by value and answers that copy without the entry, or nullopt for an index outside
// it.
template <typename List>
std::optional<List> withoutEntry(List entries, int index)
{
    if (index < 0 || index >= entries.size())
        return std::nullopt;
    entries.removeAt(index);
    return entries;
}

} // namespace

std::optional<QList<Subtask>> TaskContentEdits::subtasksAfterEdit(const TaskItem &task, int index, const QString &text)
{
    const QString trimmed = fullyTrimmed(text);
    QList<Subtask> subtasks = decodeSubtasks(task.subtasks);
    // The index is checked before the blank case, so deleting an index that no longer exists also
    // writes nothing.
    if (index < 0 || index >= subtasks.size())
        return std::nullopt;
    if (trimmed.isEmpty())
        return subtasksAfterDeletion(task, index);
    // Equal text means no write. The other fields of the subtask are kept as decoded.
    if (subtasks[index].text == trimmed)
        return std::nullopt;
    subtasks[index].text = trimmed;
    return subtasks;
}

std::optional<QList<Subtask>> TaskContentEdits::subtasksAfterDeletion(const TaskItem &task, int index)
{
    return withoutEntry(decodeSubtasks(task.subtasks), index);
}

std::optional<QStringList> TaskContentEdits::notesAfterEdit(const TaskItem &task, int index, const QString &text)
{
    const QString trimmed = fullyTrimmed(text);
    QStringList lines = noteLines(task.notes);
    if (index < 0 || index >= lines.size())
        return std::nullopt;
    if (trimmed.isEmpty())
        return notesAfterDeletion(task, index);
    // The stored line is compared with the text before folding. Multi-line text whose folded form
    // equals the stored line therefore still answers a list.
    if (lines[index] == trimmed)
        return std::nullopt;
    lines[index] = foldedNoteLine(trimmed);
    // Reached only if folding empties the line; the edit then becomes a deletion.
    if (lines[index].isEmpty())
        return notesAfterDeletion(task, index);
    return lines;
}

std::optional<QStringList> TaskContentEdits::notesAfterDeletion(const TaskItem &task, int index)
{
    return withoutEntry(noteLines(task.notes), index);
}

std::optional<QList<LinkEntry>> TaskContentEdits::linksAfterEdit(const TaskItem &task, int index, const QString &url,
                                                                 const std::optional<QString> &title)
{
    QList<LinkEntry> links = parseTaskLinks(task.description);
    if (index < 0 || index >= links.size())
        return std::nullopt;
    if (fullyTrimmed(url).isEmpty())
        return linksAfterDeletion(task, index);
    const QString normalized = normalizedLinkURL(url);
    std::optional<QString> trimmedTitle;
    if (title && !fullyTrimmed(*title).isEmpty())
        trimmedTitle = fullyTrimmed(*title);
    // The normalized address is what gets compared, so a scheme-less form of the stored address
    // with the same title writes nothing.
    if (links[index].url == normalized && links[index].title == trimmedTitle)
        return std::nullopt;
    links[index] = LinkEntry{normalized, trimmedTitle};
    return links;
}

std::optional<QList<LinkEntry>> TaskContentEdits::linksAfterDeletion(const TaskItem &task, int index)
{
    return withoutEntry(parseTaskLinks(task.description), index);
}
