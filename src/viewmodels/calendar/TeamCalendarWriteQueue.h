#pragma once

#include "models/CalendarItem.h"
#include "services/workspace/CalendarItemPatch.h"

#include <QtCore/QHash>
#include <QtCore/QList>
#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QUuid>

#include <QCoro/QCoroTask>

#include <functional>
#include <optional>

class TeamCalendarViewModel;

// The page's edits of events, one queue per event: an edit builds its patch from the event as
// stored when its turn comes, after the edits queued before it have been answered. Two quick
// assignee toggles therefore both count, and project choices land in the order they were made.
// GUI thread.
class TeamCalendarWriteQueue : public QObject {
    Q_OBJECT

public:
    // Given the latest stored row; nothing writes nothing.
    using PatchFor = std::function<std::optional<CalendarItemPatch>(const CalendarItem &latest)>;

    explicit TeamCalendarWriteQueue(TeamCalendarViewModel &viewModel, QObject *parent = nullptr);

    void enqueue(const QUuid &itemId, PatchFor patchFor);
    bool isIdle(const QUuid &itemId) const { return !m_pending.contains(itemId); }

    // Patches for the common edits.
    // Decided at its turn: removes every occurrence of the person when the stored event has them,
    // else appends them.
    static PatchFor toggleAssignee(QUuid personId);
    static PatchFor removeAssignee(QUuid personId);
    static PatchFor moveToProject(QUuid projectId);

signals:
    // Every edit of the event queued so far has been answered.
    void idle(const QUuid &itemId);

private:
    QCoro::Task<> drain(QUuid itemId);

    QPointer<TeamCalendarViewModel> m_viewModel;
    QHash<QUuid, QList<PatchFor>> m_pending;
};
