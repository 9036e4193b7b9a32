#pragma once

#include "store/MacWorkspaceState.h"

#include <QtCore/QHash>
#include <QtCore/QList>
#include <QtCore/QSet>
#include <QtCore/QString>
#include <QtCore/QUuid>

// What of the workspace survives when the store's projects and tasks narrow: the rules that drop
// per-project and per-task rows, pipeline rows and feed rows outside what the store holds.
class MacWorkspaceScope final {
public:
    // Drops the per-project and per-task data outside the given projects and tasks.
    static void pruneDetachedData(MacWorkspaceState &state, const QSet<QUuid> &projectIds, const QSet<QUuid> &taskIds);
    // The feed rows about projects and tasks the store holds; rows about people always stay, and
    // an event without a project only with the store's own organisation.
    static void keepFeedsInScope(MacWorkspaceState &state, const QSet<QUuid> &projectIds, const QSet<QUuid> &taskIds);
    // The tasks feed rows may speak of: every task of the open, focus and fetched completed lists.
    static QSet<QUuid> feedTaskScope(const MacWorkspaceState &state);

    static QList<QString> pipelineRowKeys(const StoreList<TaskPipelineRank> &ranks);
    static StoreList<TaskPipelineRank> heldRanks(const StoreList<TaskPipelineRank> &ranks,
                                                 const QSet<QUuid> &heldTaskIds);
    static StoreList<TaskPipelineWorking> heldWorkingRows(const StoreList<TaskPipelineWorking> &marks,
                                                          const QSet<QUuid> &heldTaskIds,
                                                          const QSet<QString> &rankKeys);
    static QHash<QUuid, QList<TrackerStep>> groupTrackerStepsByProject(const QList<TrackerStep> &steps);

    template <typename Value>
    static QHash<QUuid, Value> keepEntriesForIds(const QHash<QUuid, Value> &map, const QSet<QUuid> &ids)
    {
        QHash<QUuid, Value> kept;
        for (auto it = map.cbegin(); it != map.cend(); ++it) {
            if (ids.contains(it.key()))
                kept.insert(it.key(), it.value());
        }
        return kept;
    }
};
