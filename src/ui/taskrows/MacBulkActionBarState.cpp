/*
 * Holds the bulk action bar's selection count for QML and derives its text and enabled state from
 * it. Every derived property notifies through countChanged, so setCount refreshes them all at
 * once.
 */
#include "ui/taskrows/MacBulkActionBarState.h"

#include "ui/taskrows/MacBulkActionBarText.h"

#include <QtCore/QVariantMap>

void MacBulkActionBarState::setCount(int count)
{
    // Equal counts return early, so bindings re-evaluate only on a real change.
    if (m_count == count)
        return;
    m_count = count;
    emit countChanged();
}

QString MacBulkActionBarState::selectionHelp() const
{
    return mac_bulk_action_bar::selectionHelp(m_count);
}

QVariantList MacBulkActionBarState::standardActions()
{
    // Each action is a map of three strings under the keys label, symbol and tint.
    const auto action = [](const char *label, const char *symbol, const char *tint) {
        return QVariantMap{{QStringLiteral("label"), QString::fromUtf8(label)},
                           {QStringLiteral("symbol"), QString::fromUtf8(symbol)},
                           {QStringLiteral("tint"), QString::fromUtf8(tint)}};
    };
    return {action("Priority", "star", "priority"), action("Complete", "checkmark.circle", "complete"),
            action("Delete", "trash", "delete")};
}

#include "moc_MacBulkActionBarState.cpp"
