/*
 * Builds one cache payload that fills every field, for tests that write a payload and read it
 * back. The projects, tasks, ranks and working marks all refer to the same owner and project.
 * Timestamps are offsets from one base with a sub-second part, so a round trip that drops
 * microseconds would show.
 */
#pragma once

#include "store/MacDataCachePayload.h"

// A small workspace with every optional field present, dates with fractions of a second.
inline MacDataCachePayload samplePayload(QUuid owner = QUuid::createUuid())
{
    // The base has 123456 µs past the second, and later offsets such as 250000 µs keep the
    // fraction non-zero.
    const Timestamp base = Timestamp::fromMicros(1'767'323'045'123'456);
    Project project;
    project.id = QUuid::createUuid();
    project.name = QStringLiteral("Launch");
    project.memberIds = QList<QUuid>{owner};
    project.organizationName = QStringLiteral("Acme");
    project.createdAt = base;

    TaskItem open;
    open.id = QUuid::createUuid();
    open.title = QStringLiteral("Draft the plan ✓");
    open.projectId = project.id;
    open.assigneeIds = QList<QUuid>{owner};
    open.position = 1.5;
    open.dueDate = base.addSeconds(86'400);
    open.createdAt = base.addMicros(250'000);

    // The completed task starts as a copy of the open one, so it shares its title, project and
    // position, and gets a new id and its completion fields.
    TaskItem done = open;
    done.id = QUuid::createUuid();
    done.isCompleted = true;
    done.completedAt = base.addSeconds(3'600);
    done.completedBy = owner;

    TaskPipelineRank rank;
    rank.taskId = open.id;
    rank.userId = owner;
    rank.position = 2.25;
    rank.setBy = owner;
    rank.setAt = base.addSeconds(60);

    TaskPipelineWorking working;
    working.taskId = open.id;
    working.userId = owner;
    working.workingUntil = base.addSeconds(7'200);
    working.setAt = base.addSeconds(120);

    MacDataCachePayload payload;
    payload.ownerId = owner;
    payload.savedAt = base.addMicros(500'000);
    payload.orgName = QStringLiteral("Acme");
    payload.projects = {project};
    payload.activeTasks = {open};
    payload.focusTasks = {open};
    payload.recentlyCompletedTasks = QList<TaskItem>{done};
    payload.ranks = {rank};
    payload.pipelineWorking = QList<TaskPipelineWorking>{working};
    payload.checkInsEnabled = true;
    payload.checkInsPageNote = QStringLiteral("Post by ten");
    // Holds a single false entry, so the map is present and non-empty.
    payload.smartFilterVisibility = QMap<QString, bool>{{QStringLiteral("pipeline"), false}};
    // A fresh id that is not the owner, so owner and organization owner cannot be confused.
    payload.organizationOwnerId = QUuid::createUuid();
    payload.personalActiveTasks = QList<TaskItem>{open};
    // Set to an empty list, so the field is present but holds no tasks.
    payload.personalFocusTasks = QList<TaskItem>{};
    return payload;
}
