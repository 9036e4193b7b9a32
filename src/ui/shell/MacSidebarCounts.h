#pragma once

#include "models/Project.h"
#include "platform/foundation/Timestamp.h"
#include "store/TaskStoreSnapshot.h"
#include "ui/shell/MacSurface.h"

#include <QtCore/QHash>
#include <QtCore/QList>
#include <QtCore/QObject>
#include <QtCore/QUuid>

class CalendarContext;

// The sidebar's numbers, all from one store snapshot: a badge per fixed surface, overdue tasks
// per project, and the totals of a project group. GUI thread only.
class MacSidebarCounts : public QObject {
    Q_OBJECT
    Q_PROPERTY(int revision READ revision NOTIFY countsChanged)

public:
    using Counts = QHash<MacSurface, int>;

    explicit MacSidebarCounts(QObject *parent = nullptr);

    const Counts &counts() const { return m_counts; }
    // The badge of a surface; 0 without an entry.
    Q_INVOKABLE int count(const QString &surfaceId) const;
    // Grows with every publication, so bindings re-read the counts.
    int revision() const { return m_revision; }

    // Rebuilds every entry from a ready snapshot and publishes, also when nothing changed; a
    // snapshot that is not ready keeps the numbers and publishes nothing.
    void update(const TaskStoreSnapshot &snapshot, const QUuid &userId, Timestamp now, const CalendarContext &calendar);
    // Back to no entries (nobody signed in).
    void clear();

    // Tasks of team projects whose latest status update the user has not read since.
    static int unreadStatusUpdateCount(const TaskStoreSnapshot &snapshot);
    // Active tasks due before today, per project; empty for a snapshot that is not ready.
    static QHash<QUuid, int> overdueCountsByProject(const TaskStoreSnapshot &snapshot, Timestamp now,
                                                    const CalendarContext &calendar);
    // The sum of the projects' entries, a missing entry adding 0.
    static int groupTotal(const QList<Project> &projects, const QHash<QUuid, int> &countsByProject);

signals:
    void countsChanged();

private:
    void publish(Counts counts);

    Counts m_counts;
    int m_revision = 0;
};
