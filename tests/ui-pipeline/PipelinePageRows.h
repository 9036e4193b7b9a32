/*
 * Builders for the pipeline page's rule tests. Each takes a small number that becomes its id, so
 * equal numbers give equal ids. Fields not set here keep their defaults.
 */
#pragma once

#include "models/Profile.h"
#include "models/TaskItem.h"
#include "viewmodels/pipeline/PersonPipeline.h"

#include <QtCore/QUuid>

// Small rows for the page's rule tests: ids from a number, so tables read plainly.
namespace pipeline_page_rows {

inline QUuid id(int n)
{
    // The number fills the last group as twelve zero-padded decimal digits: id(10) ends in
    // 000000000010.
    return QUuid(QStringLiteral("00000000-0000-0000-0000-%1").arg(n, 12, 10, QLatin1Char('0')));
}

inline Profile person(int n, const char *name, Profile::Role role = Profile::Role::member)
{
    Profile p;
    p.id = id(n);
    p.name = QString::fromUtf8(name);
    p.role = role;
    p.status = Profile::Status::active;
    return p;
}

inline TaskItem task(int n, const char *title = "Task", QList<QUuid> assignees = {})
{
    TaskItem t;
    t.id = id(n);
    t.title = QString::fromUtf8(title);
    t.assigneeIds = std::move(assignees);
    return t;
}

inline PipelineEntry entry(int taskNumber, const QUuid &personId, double position)
{
    PipelineEntry e;
    e.task = task(taskNumber);
    // The rank points back at the entry's own task.
    e.rank.taskId = e.task.id;
    e.rank.userId = personId;
    e.rank.position = position;
    return e;
}

} // namespace pipeline_page_rows
