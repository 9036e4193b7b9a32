/*
 * Builds the count chip's words, singular only for exactly one task.
 */
#include "ui/taskrows/MacBulkActionBarText.h"

namespace mac_bulk_action_bar {

QString selectionHelp(qint64 count)
{
    if (count == 1)
        return QStringLiteral("1 task selected");
    return QString::number(count) + QStringLiteral(" tasks selected");
}

} // namespace mac_bulk_action_bar
