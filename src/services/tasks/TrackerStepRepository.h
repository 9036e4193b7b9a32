#pragma once

#include "models/TrackerStep.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/Json.h"
#include "platform/foundation/Timestamp.h"

#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QTimeZone>
#include <QtCore/QUuid>

#include <QCoro/QCoroTask>

#include <memory>
#include <optional>

namespace zelvor::backend {
class BackendClient;
class TableQuery;
} // namespace zelvor::backend

// The one way to "tracker_steps", a project's milestones: list, insert, four one-column changes
// and delete. Every change but the delete hands back the stored row. GUI thread.
class TrackerStepRepository {
public:
    explicit TrackerStepRepository(zelvor::backend::BackendClient &client,
                                   std::shared_ptr<const Clock> clock = nullptr);

    // Grouped by project id, each group in position order.
    QCoro::Task<QList<TrackerStep>> fetchSteps(QList<QUuid> projectIds);
    QCoro::Task<TrackerStep> insertStep(QUuid projectId, QString title, qint64 position, bool isCompleted,
                                        std::optional<Timestamp> dueDate, std::optional<Timestamp> completedAt);
    QCoro::Task<TrackerStep> setCompleted(QUuid id, bool isCompleted);
    QCoro::Task<TrackerStep> renameStep(QUuid id, QString title);
    QCoro::Task<TrackerStep> setDueDate(QUuid id, std::optional<Timestamp> dueDate);
    QCoro::Task<TrackerStep> setCompletedAt(QUuid id, Timestamp completedAt);
    // Throws RowWriteError when no row was deleted.
    QCoro::Task<> deleteStep(QUuid id);

    // The local "yyyy-MM-dd" day of `date` in `zone`.
    static QString dayKey(Timestamp date, const QTimeZone &zone = QTimeZone::systemTimeZone());
    // "2026-03-04T05:06:07.089Z": UTC, always three fraction digits.
    static QString completionTimestamp(Timestamp date);
    static Json insertPayload(const QUuid &projectId, const QString &title, qint64 position, bool isCompleted,
                              const std::optional<Timestamp> &dueDate, const std::optional<Timestamp> &completedAt);

private:
    QCoro::Task<TrackerStep> updateOne(QUuid id, Json patch);

    zelvor::backend::BackendClient &m_client;
    std::shared_ptr<const Clock> m_clock;
};
