#pragma once

#include "platform/foundation/CalendarContext.h"
#include "platform/foundation/Timestamp.h"
#include "ui/home/MacHomeListRow.h"
#include "ui/home/MacHomeViewState.h"

#include <QtCore/QList>

class MacHomeModel;

// My Home's sections laid out as list lines from the model's rows and the view's own state:
// the trackers (while the user has a personal project), the personal tasks with the completed
// area, then the personal projects with their tasks.
namespace MacHomeListRows {

QList<MacHomeListRow> build(const MacHomeModel &model, const MacHomeViewState &view, Timestamp now,
                            const CalendarContext &calendar);

} // namespace MacHomeListRows
