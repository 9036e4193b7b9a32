/*
 * Copies the board's services into the TaskPageEnvironment that the cards' row operations and
 * detail panels use.
 */
#include "viewmodels/pipeline/TeamPipelineServices.h"

#include "viewmodels/tasks/TaskPageEnvironment.h"

TaskPageEnvironment TeamPipelineServices::rowEnvironment() const
{
    TaskPageEnvironment environment;
    environment.client = client;
    environment.directory = directory;
    environment.realtime = realtime;
    environment.notifications = notifications;
    environment.currentUserId = currentUserId;
    // The calendar function is called once here. The environment keeps the calendar as of this
    // call, while the services read it at each use.
    environment.calendar = calendar();
    environment.timers = timers;
    environment.store = store;
    environment.attachmentNotices = attachmentNotices;
    environment.relativeTime = relativeTime;
    return environment;
}
