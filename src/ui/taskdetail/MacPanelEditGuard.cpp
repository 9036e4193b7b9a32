/*
 * Answers whether a row the panel addressed by index still holds the text the user saw, by
 * re-reading that row from the task's stored lists and comparing the texts in Unicode composed
 * form. itemText is the one reader that both the deletion guard and the edit guard use, and the
 * refusal and cancellation messages name the row's kind.
 */
#include "ui/taskdetail/MacPanelEditGuard.h"

#include "services/domain/LinkRules.h"
#include "services/domain/TaskListTexts.h"

std::optional<QString> MacPanelEditGuard::itemText(const TaskItem &task, const MacPanelEditTarget &target)
{
    const int index = target.index;
    switch (target.kind) {
    case MacPanelEditTarget::Kind::subtask: {
        // Each call decodes the task's stored list afresh, so the answer follows the task passed
        // in and not any rows already built; an index outside 0 to size-1 yields no text.
        const QList<Subtask> subtasks = decodeSubtasks(task.subtasks);
        if (index >= 0 && index < subtasks.size())
            return subtasks.at(index).text;
        return std::nullopt;
    }
    case MacPanelEditTarget::Kind::note: {
        const QStringList lines = noteLines(task.notes);
        if (index >= 0 && index < lines.size())
            return lines.at(index);
        return std::nullopt;
    }
    case MacPanelEditTarget::Kind::link: {
        const QList<LinkEntry> links = parseTaskLinks(task.description);
        if (index >= 0 && index < links.size())
            return linkDisplayTitle(links.at(index).url, links.at(index).title);
        return std::nullopt;
    }
    // Updates are addressed by id, not by index, so they have no text here; the break falls
    // through to the final nullopt.
    case MacPanelEditTarget::Kind::update:
        break;
    }
    return std::nullopt;
}

bool MacPanelEditGuard::sameText(const QString &a, const QString &b)
{
    // NFC makes "é" stored as one code point equal to "e" followed by a combining accent, so a
    // text that was re-encoded elsewhere still matches.
    return a.normalized(QString::NormalizationForm_C) == b.normalized(QString::NormalizationForm_C);
}

bool MacPanelEditGuard::deletionStillMatches(const TaskItem &task, const MacPanelDeletion &deletion)
{
    if (deletion.target.kind == MacPanelEditTarget::Kind::update)
        return true;
    const std::optional<QString> current = itemText(task, deletion.target);
    return current && sameText(*current, deletion.text);
}

bool MacPanelEditGuard::editStillMatches(const TaskItem &task, const MacPanelEditTarget &target, const QString &anchor)
{
    // For an update target itemText gives nothing, so this answers false.
    const std::optional<QString> current = itemText(task, target);
    return current && sameText(*current, anchor);
}

QString MacPanelEditGuard::kindWord(MacPanelEditTarget::Kind kind)
{
    switch (kind) {
    case MacPanelEditTarget::Kind::subtask:
        return QStringLiteral("subtask");
    case MacPanelEditTarget::Kind::note:
        return QStringLiteral("note");
    case MacPanelEditTarget::Kind::link:
        return QStringLiteral("link");
    case MacPanelEditTarget::Kind::update:
        return QStringLiteral("update");
    }
    // Reached only for a value outside the four enumerators.
    return {};
}

QString MacPanelEditGuard::deletionRefusedMessage(MacPanelEditTarget::Kind kind)
{
    return QStringLiteral("That ") + kindWord(kind)
        + QStringLiteral(" changed while the confirmation was open, so nothing was deleted.");
}

QString MacPanelEditGuard::editCancelledMessage(MacPanelEditTarget::Kind kind)
{
    return QStringLiteral("That ") + kindWord(kind)
        + QStringLiteral(" changed while you were editing it, so your change was not saved.");
}
