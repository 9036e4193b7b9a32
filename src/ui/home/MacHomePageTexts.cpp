/*
 * Maps My Home's inputs to display strings or to keywords the view switches on; each function
 * stands alone, with no shared state.
 */
#include "ui/home/MacHomePageTexts.h"

#include <QtCore/QStringList>

namespace MacHomePageTexts {

QString content(const TaskViewLoadState &state, bool hasContent)
{
    // Idle counts as loading, so the view shows the spinner before the first load has started.
    switch (state.kind) {
    case TaskViewLoadState::Kind::idle:
    case TaskViewLoadState::Kind::loading:
        return QStringLiteral("spinner");
    case TaskViewLoadState::Kind::error:
        // Rows already held stay on screen; the toast carries the error.
        return hasContent ? QStringLiteral("page") : QStringLiteral("error");
    case TaskViewLoadState::Kind::loaded:
        break;
    }
    return QStringLiteral("page");
}

QString greeting(int hour, const std::optional<QString> &profileName)
{
    // Hour bands use plain comparisons: 11 gives morning, 12 gives afternoon, 18 and later give
    // evening, and a negative hour falls into morning.
    const QString phrase = hour < 12 ? QStringLiteral("Good morning")
        : hour < 18                  ? QStringLiteral("Good afternoon")
                                     : QStringLiteral("Good evening");
    if (!profileName)
        return phrase;
    // Splitting on spaces with empty parts skipped means leading or doubled spaces never make an
    // empty first word; a name of only spaces falls back to the bare phrase.
    const QStringList words = profileName->split(u' ', Qt::SkipEmptyParts);
    if (words.isEmpty())
        return phrase;
    return phrase + QStringLiteral(", ") + words.first();
}

QString countLine(int openTasks, int projects)
{
    // Tasks are always named, even at zero ("0 personal tasks"), while projects appear only when
    // positive, so (3, 1) gives "3 personal tasks, 1 personal project".
    QString line = openTasks == 1 ? QStringLiteral("1 personal task")
                                  : QString::number(openTasks) + QStringLiteral(" personal tasks");
    if (projects > 0) {
        line += QStringLiteral(", ");
        line += projects == 1 ? QStringLiteral("1 personal project")
                              : QString::number(projects) + QStringLiteral(" personal projects");
    }
    return line;
}

QString taskNoun(int count)
{
    return count == 1 ? QStringLiteral("task") : QStringLiteral("tasks");
}

QString deletionTitle(const std::optional<Project> &project)
{
    // Without a project the title drops the name entirely; with one, the name sits inside curly
    // quotes.
    if (!project)
        return QStringLiteral("Delete Personal Project?");
    return QStringLiteral("Delete \u201C") + project->name + QStringLiteral("\u201D Personal Project?");
}

QString deletionMessage(const std::optional<Project> &project)
{
    // With no project the name is an empty string; the message uses straight quotes, unlike the
    // title.
    const QString name = project ? project->name : QString();
    return QStringLiteral("This will permanently delete \"") + name
        + QStringLiteral("\" and all its tasks. This action cannot be undone.");
}

QString trackerProgress(qint64 count, qint64 target, const QString &unitLabel)
{
    QString text = QString::number(count) + QStringLiteral(" / ") + QString::number(target);
    // (3, 5, "posts") gives "3 / 5 posts"; an empty unit leaves "3 / 5" with no trailing space.
    if (!unitLabel.isEmpty())
        text += u' ' + unitLabel;
    return text;
}

QString attentionChip(const TrackerAttention &attention)
{
    switch (attention.kind) {
    case TrackerAttention::Kind::overdue:
        return QStringLiteral("OVERDUE");
    case TrackerAttention::Kind::behind:
        // The shortfall is appended as is, so a shortfall of 2 reads "BEHIND PACE BY 2"; ok leaves
        // the switch and reaches the shared "ON TRACK" return.
        return QStringLiteral("BEHIND PACE BY ") + QString::number(attention.shortfall);
    case TrackerAttention::Kind::dueSoon:
        return QStringLiteral("DUE SOON");
    case TrackerAttention::Kind::resetSoon:
        return QStringLiteral("RESETS SOON");
    case TrackerAttention::Kind::ok:
        break;
    }
    return QStringLiteral("ON TRACK");
}

QString attentionTone(const TrackerAttention &attention)
{
    // Only overdue returns a theme token; the other kinds return literal hex colours, and ok
    // reaches the green return after the switch.
    switch (attention.kind) {
    case TrackerAttention::Kind::overdue:
        return QStringLiteral("danger");
    case TrackerAttention::Kind::behind:
        return QStringLiteral("#D97706");
    case TrackerAttention::Kind::dueSoon:
        return QStringLiteral("#EA580C");
    case TrackerAttention::Kind::resetSoon:
        return QStringLiteral("#7C3AED");
    case TrackerAttention::Kind::ok:
        break;
    }
    return QStringLiteral("#059669");
}

} // namespace MacHomePageTexts
