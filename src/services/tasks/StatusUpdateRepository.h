#pragma once

#include "models/StatusUpdate.h"
#include "platform/async/CancellationToken.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/Timestamp.h"

#include <QtCore/QHash>
#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QUuid>

#include <QCoro/QCoroTask>

#include <memory>
#include <optional>

namespace zelvor::backend {
class BackendClient;
}

// The one way to the backend's "status_updates": a task's updates, counts, latest times and
// latest rows per task, and creating, editing and deleting an update. Stateless; GUI thread.
class StatusUpdateRepository {
public:
    struct LatestUpdates {
        QHash<QUuid, Timestamp> timestamps; // task id to its latest update's creation time
        QHash<QUuid, StatusUpdate> rows;    // task id to its latest update

        bool operator==(const LatestUpdates &) const = default;
    };

    // One row of the latest-update index: which update is a task's newest.
    struct LatestIndexRow {
        QUuid id;
        std::optional<QUuid> taskId;
        std::optional<Timestamp> createdAt;

        bool operator==(const LatestIndexRow &) const = default;
    };

    explicit StatusUpdateRepository(zelvor::backend::BackendClient &client,
                                    std::shared_ptr<const Clock> clock = nullptr);

    QCoro::Task<QList<StatusUpdate>> fetchUpdates(QUuid taskId);
    QCoro::Task<QHash<QUuid, int>> fetchUpdateCounts(QList<QUuid> taskIds);
    QCoro::Task<QHash<QUuid, Timestamp>> fetchLatestUpdateTimes(QList<QUuid> taskIds);
    // Reads in chunks of 100 ids, at most 4 requests at a time; the first failure fails it all.
    QCoro::Task<LatestUpdates> fetchLatestUpdates(QList<QUuid> taskIds, zelvor::async::CancellationToken token = {});

    QCoro::Task<StatusUpdate> createUpdate(QUuid taskId, QUuid userId, QString message);
    // Trims the text; blank text throws emptyMessage without a request.
    QCoro::Task<StatusUpdate> updateMessage(QUuid updateId, QString message);
    QCoro::Task<> deleteUpdate(QUuid updateId);

    // Each task's newest row: later creation time wins (none counts as the distant past), equal
    // times go to the larger upper-case id text; independent of the order of the rows.
    static QHash<QUuid, LatestIndexRow> latestIndex(const QList<LatestIndexRow> &rows);
    // Consecutive chunks of at most `size` ids, in order, duplicates kept.
    static QList<QList<QUuid>> chunks(const QList<QUuid> &ids, qsizetype size);

private:
    template <typename Row, typename Decode>
    QCoro::Task<QList<Row>> chunkedRead(QList<QUuid> ids, QString columns, QString filterColumn, Decode decode,
                                        zelvor::async::CancellationToken token);

    zelvor::backend::BackendClient &m_client;
    std::shared_ptr<const Clock> m_clock;
};
