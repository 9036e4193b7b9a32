/*
 * Builds the project page's display strings and content choice from counts, load state and names;
 * every function is static and keeps no state.
 */
#include "ui/projectpage/MacProjectPageTexts.h"

#include "platform/foundation/UuidText.h"

QString MacProjectPageTexts::subtitleFor(int openCount, int completedCount)
{
    if (openCount == 0 && completedCount == 0)
        return {};
    // For example, 1 open and 0 completed gives "1 open task", and 0 open and 2 completed gives "0
    // open tasks, 2 completed".
    QString open = openCount == 1 ? QStringLiteral("1 open task") : QStringLiteral("%1 open tasks").arg(openCount);
    if (completedCount == 0)
        return open;
    return QStringLiteral("%1, %2 completed").arg(open).arg(completedCount);
}

QString MacProjectPageTexts::content(const TaskViewLoadState &state, bool hasTasks)
{
    // Listed tasks win over the state, so a reload that fails while rows are shown keeps the
    // column instead of the error.
    if (hasTasks || state.is(TaskViewLoadState::Kind::loaded))
        return QStringLiteral("column");
    if (state.is(TaskViewLoadState::Kind::error))
        return QStringLiteral("error");
    return QStringLiteral("spinner");
}

QString MacProjectPageTexts::errorTitle(const QString &projectName)
{
    return QStringLiteral("Could not load ") + projectName;
}

QString MacProjectPageTexts::newTaskHelp(const QString &projectName)
{
    return QStringLiteral("New task in ") + projectName;
}

QString MacProjectPageTexts::completedToggleSymbol(bool showsCompletedSection)
{
    return showsCompletedSection ? QStringLiteral("eye") : QStringLiteral("eye.slash");
}

QString MacProjectPageTexts::completedToggleHelp(bool showsCompletedSection)
{
    return showsCompletedSection ? QStringLiteral("Hide completed tasks") : QStringLiteral("Show completed tasks");
}

QString MacProjectPageTexts::scrollKey(const QUuid &projectId)
{
    return QStringLiteral("project:") + UuidText::upper(projectId);
}

QString MacProjectPageTexts::trackerNoticeMessage(const QString &notice)
{
    // An empty notice falls back to the ready text; any other notice is shown as given.
    return notice.isEmpty() ? QStringLiteral("The tracker is ready to use.") : notice;
}
