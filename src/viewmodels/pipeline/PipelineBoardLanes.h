#pragma once

#include "viewmodels/pipeline/PersonPipeline.h"
#include "viewmodels/pipeline/PipelineLanes.h"

#include <QtCore/QList>
#include <QtCore/QLocale>
#include <QtCore/QSet>
#include <QtCore/QUuid>

// The board's lanes kept in step with its rows lane by lane. A change of a few tasks or pipeline
// rows builds again only the lanes those rows belong to, before and after the change; every other
// lane stays the very list it was, so comparing it costs nothing. Both operations answer the
// people whose lanes changed.
class PipelineBoardLanes {
public:
    const QList<PersonPipeline> &lanes() const { return m_lanes; }

    // Every lane afresh, for rows of which nothing is known.
    QSet<QUuid> rebuild(const PipelineLanes::Rows &rows, const QLocale &locale);
    // Rows whose tasks are those of the last call but for `changedTaskIds` (changed, added or
    // gone); ranks, marks, members and the marks' cut-off may differ in any way.
    QSet<QUuid> update(const PipelineLanes::Rows &rows, const QSet<QUuid> &changedTaskIds, const QLocale &locale);

private:
    QSet<QUuid> touchedBy(const PipelineLanes::Rows &rows, const QSet<QUuid> &changedTaskIds) const;
    void remember(const PipelineLanes::Rows &rows);

    QList<PersonPipeline> m_lanes;
    QList<Profile> m_members;
    QList<TaskPipelineRank> m_ranks;
    QList<TaskPipelineWorking> m_working;
    Timestamp m_workingAsOf;
};
