#pragma once

#include "models/TaskPipelineRank.h"
#include "platform/async/Debouncer.h"
#include "platform/async/TimerSource.h"

#include <QCoro/QCoroTask>
#include <QtCore/QList>
#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QUuid>

#include <functional>
#include <memory>
#include <optional>

class MacDataStore;

// Re-reads every pipeline rank 0.4 seconds after the last task whose pipeline position moved
// under the store. The answer is written only while the same owner's store is still ready with
// valid access and no newer refetch or reset came in between, and only for the tasks the store
// holds, as a load would. GUI thread only.
class MacStoreRankRefresh final : public QObject {
    Q_OBJECT
public:
    static constexpr std::chrono::milliseconds realtimeDebounce{400};
    using FetchRanks = std::function<QCoro::Task<QList<TaskPipelineRank>>()>;

    MacStoreRankRefresh(MacDataStore &store, FetchRanks fetchRanks, std::shared_ptr<zelvor::async::TimerSource> timers,
                        QObject *parent = nullptr);

    void schedule();
    // Drops a pending refetch and makes the answer of a running one stale.
    void cancel();
    bool isPending() const { return m_debounce.isPending(); }

signals:
    // A refetch has ended, written or not; for observers that wait on it.
    void finished();

private:
    void fetchNow();
    QCoro::Task<> fetchAndApply(QUuid owner, quint64 generation);
    bool isCurrent(const QUuid &owner, quint64 generation) const;

    QPointer<MacDataStore> m_store;
    FetchRanks m_fetchRanks;
    zelvor::async::Debouncer m_debounce;
    quint64 m_generation = 0;
};
