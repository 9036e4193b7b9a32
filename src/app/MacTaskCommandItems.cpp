/*
 * Builds the Task menu's titles and enabled states from whichever page has taken the task commands
 * in MacSession, and falls back to MacTaskCommandTarget::fallback() when none has. Each time the
 * session's target changes, followTarget moves the change and destroyed connections to the new
 * target. Every such change, and search opening or closing, surfaces as the single changed signal.
 * Titles switch between singular and counted wording by selection or row count. Choosing a command
 * only marks it pending on the page, after the same enabled check the menu shows.
 */
#include "app/MacTaskCommandItems.h"

#include "app/MacSession.h"

#include <QtCore/QMetaEnum>

#include <algorithm>

namespace {

// Counts below one read as one, so an empty selection shows the single-task wording.
int atLeastOne(int count)
{
    // For example, 0 and -3 both become 1, while 4 stays 4.
    return std::max(count, 1);
}

} // namespace

MacTaskCommandItems::MacTaskCommandItems(MacSession &session, QObject *parent) : QObject(parent), m_session(session)
{
    connect(&session, &MacSession::taskCommandsChanged, this, &MacTaskCommandItems::followTarget);
    // An open search disables every command in isEnabled, so its change must refresh the menu too.
    connect(&session, &MacSession::isSearchPresentedChanged, this, &MacTaskCommandItems::changed);
    // Run once here so a target already registered is followed and listeners start from current
    // values.
    followTarget();
}

const MacTaskCommandTarget &MacTaskCommandItems::target() const
{
    MacTaskCommandTarget *registered = m_session.taskCommands();
    // The session holds the page in a QPointer, so a destroyed page reads as null here and the
    // fallback takes over.
    return registered ? *registered : MacTaskCommandTarget::fallback();
}

bool MacTaskCommandItems::isFallback() const
{
    // Compares addresses, so this relies on fallback() returning the same object on every call.
    return &target() == &MacTaskCommandTarget::fallback();
}

void MacTaskCommandItems::followTarget()
{
    // Connections to the previous target go first, so a page that gave up the commands no longer
    // drives the menu.
    disconnect(m_targetChanged);
    disconnect(m_targetDestroyed);
    m_followed = m_session.taskCommands();
    if (m_followed) {
        m_targetChanged = connect(m_followed, &MacTaskCommandTarget::changed, this, &MacTaskCommandItems::changed);
        // A page that goes without resigning leaves the fallback in its place.
        m_targetDestroyed = connect(m_followed, &QObject::destroyed, this, &MacTaskCommandItems::changed);
    }
    // Emitted even when the new target is null, since the menu then reflects the fallback.
    emit changed();
}

QString MacTaskCommandItems::expandTitle() const
{
    const MacTaskCommandTarget &page = target();
    const int count = atLeastOne(page.selectionCount());
    if (count == 1)
        return page.primaryIsExpanded() ? QStringLiteral("Collapse Task") : QStringLiteral("Expand Task");
    // With 3 selected and the first one expanded this gives "Collapse First of 3"; with 0 or 1
    // selected it is "Collapse Task" or "Expand Task".
    return (page.primaryIsExpanded() ? QStringLiteral("Collapse First of ") : QStringLiteral("Expand First of "))
        + QString::number(count);
}

QString MacTaskCommandItems::renameTitle() const
{
    const int count = atLeastOne(target().selectionCount());
    if (count == 1)
        return QStringLiteral("Rename Task…");
    return QStringLiteral("Rename First of ") + QString::number(count) + QStringLiteral("…");
}

QString MacTaskCommandItems::selectModeTitle() const
{
    return target().isSelectMode() ? QStringLiteral("Stop Selecting") : QStringLiteral("Select Tasks");
}

QString MacTaskCommandItems::selectAllTitle() const
{
    const int count = atLeastOne(target().rowCount());
    if (count == 1)
        return QStringLiteral("Select 1 Task");
    // A row count of 0 still reads "Select 1 Task"; isEnabled disables selectAll in that case.
    return QStringLiteral("Select All ") + QString::number(count) + QStringLiteral(" Tasks");
}

QString MacTaskCommandItems::completeTitle() const
{
    const MacTaskCommandTarget &page = target();
    const int count = atLeastOne(page.selectionCount());
    if (count == 1)
        return page.primaryIsCompleted() ? QStringLiteral("Mark as Incomplete") : QStringLiteral("Mark as Complete");
    return QStringLiteral("Complete ") + QString::number(count) + QStringLiteral(" Tasks");
}

QString MacTaskCommandItems::priorityTitle() const
{
    const MacTaskCommandTarget &page = target();
    const int count = atLeastOne(page.selectionCount());
    if (count == 1)
        return page.primaryIsPriority() ? QStringLiteral("Remove Priority") : QStringLiteral("Mark as Priority");
    return QStringLiteral("Mark ") + QString::number(count) + QStringLiteral(" Tasks as Priority");
}

QString MacTaskCommandItems::deleteTitle() const
{
    // No atLeastOne here: 0 and 1 both give the singular title, and only 2 or more give the
    // counted one.
    const int count = target().selectionCount();
    if (count >= 2)
        return QStringLiteral("Delete ") + QString::number(count) + QStringLiteral(" Tasks");
    return QStringLiteral("Delete Task");
}

bool MacTaskCommandItems::isEnabled(Command command) const
{
    if (m_session.isSearchPresented())
        return false;
    const MacTaskCommandTarget &page = target();
    const int selected = page.selectionCount();
    switch (command) {
    case Command::duplicate:
        // Duplicate needs exactly one selected task, not merely at least one.
        return selected == 1;
    case Command::toggleSelectMode:
        // Select mode is never offered on the fallback, whatever it reports.
        return !isFallback() && page.supportsSelectMode();
    case Command::selectAll:
        return !isFallback() && page.supportsSelectMode() && page.rowCount() > 0;
    case Command::toggleExpanded:
    case Command::rename:
    case Command::toggleComplete:
    case Command::togglePriority:
    // These five fall through to the shared rule below, which enables them when at least one task
    // is selected.
    case Command::requestDelete:
        break;
    }
    return selected >= 1;
}

void MacTaskCommandItems::choose(Command command)
{
    MacTaskCommandTarget *page = m_session.taskCommands();
    // Uses the registered page, not target(), so the fallback never receives a command; the
    // isEnabled recheck keeps a call made while the item is disabled from acting.
    if (!page || !isEnabled(command))
        return;
    page->setPending(command);
}

void MacTaskCommandItems::choose(const QString &command)
{
    bool known = false;
    // The string must match a Command enumerator name exactly through Qt's meta-enum; an unknown
    // name is ignored.
    const int value = QMetaEnum::fromType<Command>().keyToValue(command.toLatin1().constData(), &known);
    if (known)
        choose(Command(value));
}

#include "moc_MacTaskCommandItems.cpp"
