#pragma once

#include "models/CycleTracker.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/Json.h"

#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QUuid>

#include <QCoro/QCoroTask>

#include <memory>
#include <optional>

namespace zelvor::backend {
class BackendClient;
class TableQuery;
} // namespace zelvor::backend

// The one way to "cycle_trackers": list, create, reconfigure, write progress and delete. The
// period arithmetic is the callers'; this only carries their values. GUI thread.
class CycleTrackerRepository {
public:
    struct InsertPayload {
        QUuid id;
        QUuid projectId;
        QString name;
        QString unitLabel;
        qint64 target = 0;
        CycleTracker::Cycle cycle = CycleTracker::Cycle::weekly;
        std::optional<qint64> monthlyCheckpointWeekday;
        std::optional<qint64> weeklyDueWeekday;
        QString currentPeriodStart;
        qint64 currentCount = 0;
        QList<QUuid> assigneeIds;
        bool paceEnabled = false;
        qint64 position = 0;

        Json toJson() const;
    };

    // The editable part of a tracker. The progress columns are written only when given: an edit
    // that keeps the cycle leaves the count alone, so a count made meanwhile is never undone.
    struct Configuration {
        QString name;
        QString unitLabel;
        qint64 target = 0;
        CycleTracker::Cycle cycle = CycleTracker::Cycle::weekly;
        std::optional<qint64> monthlyCheckpointWeekday;
        std::optional<qint64> weeklyDueWeekday;
        std::optional<QString> currentPeriodStart;
        std::optional<qint64> currentCount;
        QList<QUuid> assigneeIds;
        bool paceEnabled = false;

        Json toJson(Timestamp updatedAt) const;
        friend bool operator==(const Configuration &, const Configuration &) = default;
    };

    explicit CycleTrackerRepository(zelvor::backend::BackendClient &client,
                                    std::shared_ptr<const Clock> clock = nullptr);

    QCoro::Task<QList<CycleTracker>> fetchAll();
    QCoro::Task<CycleTracker> insertTracker(InsertPayload payload);
    QCoro::Task<CycleTracker> updateConfiguration(QUuid id, Configuration configuration);
    // Absent values leave their columns alone. Throws RowWriteError when the row was not changed.
    QCoro::Task<> updateProgress(QUuid id, std::optional<QString> currentPeriodStart,
                                 std::optional<qint64> currentCount);
    // Writes progress only while the row still holds `expected`'s period and count, so a count
    // made meanwhile by someone else is never overwritten. False when no row matched (changed,
    // gone or refused); throws RowWriteError when the backend sent no row count.
    QCoro::Task<bool> updateProgressIfUnchanged(CycleTracker expected, QString currentPeriodStart, qint64 currentCount);
    // One tracker as stored now; nothing when it is gone or not readable.
    QCoro::Task<std::optional<CycleTracker>> fetchTracker(QUuid id);
    // Throws RowWriteError when no row was deleted.
    QCoro::Task<> deleteTracker(QUuid id);

    static Json progressPatch(const std::optional<QString> &currentPeriodStart,
                              const std::optional<qint64> &currentCount, Timestamp updatedAt);

private:
    QCoro::Task<CycleTracker> readBackOne(zelvor::backend::TableQuery query);
    QCoro::Task<> confirmedWrite(zelvor::backend::TableQuery query);

    zelvor::backend::BackendClient &m_client;
    std::shared_ptr<const Clock> m_clock;
};

size_t qHash(const CycleTrackerRepository::Configuration &configuration, size_t seed = 0);
