#pragma once

// Why a project event cannot become a workspace event. Callers choose the words they show.
struct CalendarItemScopeTransitionFailure {
    enum class Kind {
        incompatibleAssignees,        // `blockingAssigneeCount` people cannot be on a workspace event
        missingWorkspaceOrganization, // the user has no workspace organisation to move it to
    };

    Kind kind = Kind::missingWorkspaceOrganization;
    int blockingAssigneeCount = 0; // counts only for incompatibleAssignees

    static CalendarItemScopeTransitionFailure incompatibleAssignees(int count)
    {
        return {Kind::incompatibleAssignees, count};
    }
    static CalendarItemScopeTransitionFailure missingWorkspaceOrganization()
    {
        return {Kind::missingWorkspaceOrganization, 0};
    }

    friend bool operator==(const CalendarItemScopeTransitionFailure &a, const CalendarItemScopeTransitionFailure &b)
    {
        return a.kind == b.kind
            && (a.kind == Kind::missingWorkspaceOrganization || a.blockingAssigneeCount == b.blockingAssigneeCount);
    }
};
