#pragma once

#include <QtCore/QString>

// The words of the bulk action bar's count chip.
namespace mac_bulk_action_bar {

// "1 task selected", else the count and " tasks selected" (0 included).
QString selectionHelp(qint64 count);

} // namespace mac_bulk_action_bar
