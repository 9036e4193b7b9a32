/*
 * Builds partial calendar updates. Each Field has three states: unset leaves the key out, set
 * without a value sends null, and set with a value sends the encoded value.
 * workspaceScopeTransition checks its inputs and then returns either a failure or a patch that
 * clears the project and sets the organization.
 */
#include "services/workspace/CalendarItemPatch.h"

#include "platform/foundation/JsonValue.h"

namespace {

template <typename T>
void write(Json &object, const char *key, const CalendarItemPatch::Field<T> &field)
{
    // An unset field writes nothing, which lets a patch change only the columns it names.
    if (!field.isSet)
        return;
    object[key] = field.value ? JsonValue<T>::encode(*field.value, TimestampFormat::backendText) : Json(nullptr);
}

} // namespace

Json CalendarItemPatch::toJson() const
{
    Json object = Json::object();
    write(object, "title", title);
    write(object, "description", description);
    write(object, "start_date", startDate);
    write(object, "end_date", endDate);
    write(object, "all_day", allDay);
    write(object, "color", color);
    write(object, "project_id", projectId);
    write(object, "organization_name", organizationName);
    write(object, "recurrence", recurrence);
    write(object, "recurrence_end", recurrenceEnd);
    write(object, "assignee_ids", assigneeIds);
    return object;
}

std::variant<CalendarItemPatch, CalendarItemScopeTransitionFailure>
CalendarItemPatch::workspaceScopeTransition(const std::optional<QString> &organizationName,
                                            const QList<QUuid> &incompatibleAssigneeIds)
{
    // The organization is checked first. A blank name like "  " trims to empty and fails, even
    // when incompatible assignees are also passed.
    if (!organizationName || organizationName->trimmed().isEmpty())
        return CalendarItemScopeTransitionFailure::missingWorkspaceOrganization();
    // With three incompatible assignees, the failure carries the count 3.
    if (!incompatibleAssigneeIds.isEmpty())
        return CalendarItemScopeTransitionFailure::incompatibleAssignees(
            static_cast<int>(incompatibleAssigneeIds.size()));
    CalendarItemPatch patch;
    // Setting the field with no value makes toJson write project_id as null, which clears the
    // project.
    patch.projectId = Field<QUuid>::set(std::nullopt);
    // The organization is stored as given, untrimmed. The patch's JSON then has just the keys
    // project_id and organization_name.
    patch.organizationName = Field<QString>::set(*organizationName);
    return patch;
}
