/*
 * Builds the row lists for the panel's subtask, note and link sections from a task's stored
 * fields. It decodes them with the same helpers the edit guard reads, so a row's index and text
 * agree with what the guard later compares.
 */
#include "ui/taskdetail/MacPanelItemRows.h"

#include "services/domain/LinkRules.h"
#include "services/domain/TaskListTexts.h"

QList<MacPanelItemRow> MacPanelItemRows::subtasks(const TaskItem &task)
{
    const QList<Subtask> stored = decodeSubtasks(task.subtasks);
    QList<MacPanelItemRow> rows;
    // Walking backwards lists the last stored subtask first; with three subtasks the rows carry
    // indices 2, 1, 0 and rules true, true, false.
    for (int index = static_cast<int>(stored.size()) - 1; index >= 0; --index) {
        MacPanelItemRow row;
        row.index = index;
        row.text = stored.at(index).text;
        row.done = stored.at(index).done;
        row.hasRule = index > 0;
        rows.append(row);
    }
    return rows;
}

QList<MacPanelItemRow> MacPanelItemRows::notes(const TaskItem &task)
{
    const QStringList lines = noteLines(task.notes);
    QList<MacPanelItemRow> rows;
    for (int index = 0; index < lines.size(); ++index) {
        MacPanelItemRow row;
        row.index = index;
        row.text = lines.at(index);
        row.hasRule = index < lines.size() - 1;
        rows.append(row);
    }
    return rows;
}

QList<MacPanelItemRow> MacPanelItemRows::links(const TaskItem &task)
{
    const QList<LinkEntry> stored = parseTaskLinks(task.description);
    QList<MacPanelItemRow> rows;
    for (int index = 0; index < stored.size(); ++index) {
        const LinkEntry &link = stored.at(index);
        MacPanelItemRow row;
        row.index = index;
        row.text = linkDisplayTitle(link.url, link.title);
        row.url = link.url;
        // openableUrl stays empty when openableLinkURL gives nothing, and is fully percent-encoded
        // otherwise.
        if (const std::optional<QUrl> openable = openableLinkURL(link.url))
            row.openableUrl = openable->toString(QUrl::FullyEncoded);
        // A link without a title starts its edit with an empty title.
        row.titleDraft = link.title.value_or(QString());
        row.hasRule = index < stored.size() - 1;
        rows.append(row);
    }
    return rows;
}
