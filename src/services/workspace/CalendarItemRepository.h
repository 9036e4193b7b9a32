#pragma once

#include "models/CalendarItem.h"
#include "services/workspace/CalendarItemInsertPayload.h"
#include "services/workspace/CalendarItemPatch.h"

#include <QtCore/QList>
#include <QtCore/QUuid>

#include <QCoro/QCoroTask>

namespace zelvor::backend {
class BackendClient;
}

// Reads and writes "calendar_items". GUI thread; no state beyond the shared client.
class CalendarItemRepository {
public:
    explicit CalendarItemRepository(zelvor::backend::BackendClient &client);

    // Every event the user may see, by "start_date" as the backend orders it.
    QCoro::Task<QList<CalendarItem>> fetchAll();
    // The stored event; fails unless exactly one row comes back.
    QCoro::Task<CalendarItem> insert(CalendarItemInsertPayload payload);
    // The event as stored after the change; fails when the id names no event the user may change.
    QCoro::Task<CalendarItem> update(QUuid id, const CalendarItemPatch &patch);
    // Throws WorkspaceWriteError (calendarItemDeletion) unless exactly this event was deleted:
    // one already gone, or that the user may not delete, is not reported as deleted.
    QCoro::Task<void> remove(QUuid id);

private:
    QCoro::Task<CalendarItem> updateRow(QUuid id, Json patch);

    zelvor::backend::BackendClient &m_client;
};
