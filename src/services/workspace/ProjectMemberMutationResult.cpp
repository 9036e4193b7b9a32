/*
 * Decodes the row returned by the membership procedures into ProjectMemberMutationResult.
 * Timestamps use the backend text format, though no field here is a timestamp.
 */
#include "services/workspace/ProjectMemberMutationResult.h"

#include "platform/foundation/JsonObjectReader.h"

ProjectMemberMutationResult ProjectMemberMutationResult::fromJson(const JsonView &json)
{
    const JsonObjectReader r(json, TimestampFormat::backendText);
    ProjectMemberMutationResult result;
    // Each required key throws through JsonObjectReader when it is missing, so a partial answer
    // never yields a half-filled result.
    result.projectId = r.required<QUuid>("project_id");
    result.userId = r.required<QUuid>("user_id");
    result.changed = r.required<bool>("changed");
    result.memberIds = r.required<QList<QUuid>>("member_ids");
    // The counts are optional, so an answer without them still decodes.
    result.tasksUnassigned = r.optional<int>("tasks_unassigned");
    result.calendarItemsUnassigned = r.optional<int>("calendar_items_unassigned");
    result.cycleTrackersUnassigned = r.optional<int>("cycle_trackers_unassigned");
    result.calendarDeliveriesCancelled = r.optional<int>("calendar_deliveries_cancelled");
    return result;
}
