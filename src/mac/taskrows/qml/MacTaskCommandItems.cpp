/*
 * Builds the Task menu's item list for QML from the shown target (the registered one, or the
 * fallback when none is set) and sends a chosen command back into that target. follow() keeps one
 * set of signal connections on the shown target, so a change in its selection, rows or modes
 * re-emits itemsChanged. setTarget and targetDestroyed both change m_target first and then call
 * follow() again. items() and choose() ask mac_task_command_menu::items with the same target and
 * suspension, so only a command the menu currently lists as enabled is posted.
 */
#include "mac/taskrows/qml/MacTaskCommandItems.h"

#include "mac/taskrows/MacTaskCommandMenu.h"

#include <QtCore/QVariantMap>

MacTaskCommandItems::MacTaskCommandItems(QObject *parent) : QObject(parent)
{
    // m_target is null here, so the object starts out following the fallback and can report
    // changes before any target is set.
    follow(shown());
}

void MacTaskCommandItems::setTarget(MacTaskCommandTarget *target)
{
    if (m_target == target)
        return;
    m_target = target;
    // This has to run after m_target is assigned, because follow() reaches the new target through
    // shown(); passing null switches to the fallback.
    follow(shown());
    emit targetChanged();
    emit itemsChanged();
}

void MacTaskCommandItems::setSuspended(bool suspended)
{
    if (m_suspended == suspended)
        return;
    m_suspended = suspended;
    emit isSuspendedChanged();
    // items() depends on m_suspended, so the whole list is announced again along with the flag.
    emit itemsChanged();
}

MacTaskCommandTarget &MacTaskCommandItems::shown() const
{
    // m_target is a QPointer and reads as null once its object is destroyed, so a dead target
    // falls back here as well.
    return m_target ? *m_target : MacTaskCommandTarget::fallback();
}

void MacTaskCommandItems::follow(MacTaskCommandTarget &target)
{
    // Old connections are dropped first; otherwise a previous target's signals would keep emitting
    // itemsChanged, and its destroyed signal would later clear a newer m_target.
    for (const auto &connection : std::as_const(m_connections))
        disconnect(connection);
    m_connections.clear();
    const auto changed = [this] { emit itemsChanged(); };
    m_connections = {
        connect(&target, &MacTaskCommandTarget::selectionCountChanged, this, changed),
        connect(&target, &MacTaskCommandTarget::rowCountChanged, this, changed),
        connect(&target, &MacTaskCommandTarget::primaryIsCompletedChanged, this, changed),
        connect(&target, &MacTaskCommandTarget::primaryIsPriorityChanged, this, changed),
        connect(&target, &MacTaskCommandTarget::primaryIsExpandedChanged, this, changed),
        connect(&target, &MacTaskCommandTarget::isSelectModeChanged, this, changed),
        connect(&target, &MacTaskCommandTarget::supportsSelectModeChanged, this, changed),
        // A registered page that goes away leaves the fallback in its place.
        connect(&target, &QObject::destroyed, this, [this] { targetDestroyed(); }),
    };
}

void MacTaskCommandItems::targetDestroyed()
{
    m_target = nullptr;
    // Re-points the connections at the fallback, which stays in place until another target is set.
    follow(shown());
    emit targetChanged();
    emit itemsChanged();
}

QVariantList MacTaskCommandItems::items() const
{
    QVariantList result;
    // Each item becomes a map with the keys named on the items property. The command is sent as
    // its Latin-1 raw name, which choose() parses back.
    for (const MacTaskCommandMenuItem &item : mac_task_command_menu::items(shown(), m_suspended)) {
        const std::string_view raw = rawValue(item.command);
        result.append(QVariantMap{
            {QStringLiteral("command"), QString::fromLatin1(raw.data(), static_cast<qsizetype>(raw.size()))},
            {QStringLiteral("title"), item.title},
            {QStringLiteral("shortcut"), item.shortcut},
            {QStringLiteral("enabled"), item.isEnabled},
            {QStringLiteral("startsGroup"), item.startsGroup},
        });
    }
    return result;
}

void MacTaskCommandItems::choose(const QString &command)
{
    const QByteArray raw = command.toLatin1();
    const auto chosen = fromRawValue<MacTaskCommand>(std::string_view(raw.constData(), raw.size()));
    // A name that parses to no command is ignored.
    if (!chosen)
        return;
    // The chosen command is posted only if the current menu has a matching item that is enabled; a
    // disabled or unlisted command does nothing.
    for (const MacTaskCommandMenuItem &item : mac_task_command_menu::items(shown(), m_suspended)) {
        if (item.command == *chosen && item.isEnabled)
            shown().setPending(*chosen);
    }
}
