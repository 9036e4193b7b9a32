#pragma once

#include "models/TaskPipelineRank.h"
#include "models/TaskPipelineWorking.h"

#include <QtCore/QList>

#include <exception>

// The board as the writes of its pipeline rows see it: the rank and working rows it holds, which
// they replace (the board publishes its lanes and hands the rows to the store), and where a
// refused write is shown.
class PipelineRowsHost {
public:
    virtual ~PipelineRowsHost() = default;

    virtual const QList<TaskPipelineRank> &ranks() const = 0;
    virtual const QList<TaskPipelineWorking> &workingRows() const = 0;
    virtual void setRanks(QList<TaskPipelineRank> ranks) = 0;
    virtual void setWorkingRows(QList<TaskPipelineWorking> rows) = 0;
    // Both lists at once, each as given.
    virtual void setPipelineRows(QList<TaskPipelineRank> ranks, QList<TaskPipelineWorking> working) = 0;
    virtual void reportWriteFailure(const std::exception_ptr &error) = 0;
};
