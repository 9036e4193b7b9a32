#pragma once

#include "models/ActivityEvent.h"

#include <QtCore/QList>
#include <QtCore/QUuid>

#include <optional>

// One task's activity, newest first and no longer than its limit, as a load and the realtime
// channel together deliver it: rows the channel brings while a load is under way are kept aside
// and merged into the load's answer, which may predate them.
class TaskActivityTimeline {
public:
    explicit TaskActivityTimeline(int limit) : m_limit(limit) { }

    const QList<ActivityEvent> &rows() const { return m_rows; }

    void beginLoad() { m_arrivedDuringLoad.emplace(); }
    // The loaded rows, with those that arrived during the load in their places.
    void finishLoad(QList<ActivityEvent> loaded);
    // A row that arrived: put in its place by time, replacing a row of the same id. The row must
    // have an id and a time.
    void insert(const ActivityEvent &row);
    // Whether a shown row had the id.
    bool remove(const QUuid &id);

private:
    QList<ActivityEvent> m_rows;
    // Set while a load is under way.
    std::optional<QList<ActivityEvent>> m_arrivedDuringLoad;
    int m_limit;
};
