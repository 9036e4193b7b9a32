#pragma once

#include "models/ThisWeekTaskBucket.h"
#include "viewmodels/statusupdates/MacUpdatesBucket.h"

#include <QtCore/QUuid>

#include <optional>

// The identity of a list row that pages attach to their rows and scroll to. A bucket is part of
// the identity, so a task listed in two buckets has two anchors.
class MacListAnchor {
public:
    enum class Kind {
        project,
        task,
        recurringTask,
        completedTask,
        thisWeekProject,
        thisWeekTask,
        updatesTask,
        notification,
        cycleTracker,
    };

    static MacListAnchor project(const QUuid &id) { return {Kind::project, id}; }
    static MacListAnchor task(const QUuid &id) { return {Kind::task, id}; }
    static MacListAnchor recurringTask(const QUuid &id) { return {Kind::recurringTask, id}; }
    static MacListAnchor completedTask(const QUuid &id) { return {Kind::completedTask, id}; }
    static MacListAnchor thisWeekProject(const QUuid &id, ThisWeekTaskBucket bucket);
    static MacListAnchor thisWeekTask(const QUuid &id, ThisWeekTaskBucket bucket);
    static MacListAnchor updatesTask(const QUuid &id, MacUpdatesBucket bucket);
    static MacListAnchor notification(const QUuid &id) { return {Kind::notification, id}; }
    static MacListAnchor cycleTracker(const QUuid &id) { return {Kind::cycleTracker, id}; }

    Kind kind() const { return m_kind; }
    const QUuid &id() const { return m_id; }
    // The bucket's raw value for the bucketed cases, empty otherwise.
    QString bucket() const { return m_bucket; }

    friend bool operator==(const MacListAnchor &, const MacListAnchor &) = default;

private:
    MacListAnchor(Kind kind, const QUuid &id, QString bucket = {}) : m_kind(kind), m_id(id), m_bucket(std::move(bucket))
    {
    }

    Kind m_kind;
    QUuid m_id;
    QString m_bucket;
};

size_t qHash(const MacListAnchor &anchor, size_t seed = 0);
