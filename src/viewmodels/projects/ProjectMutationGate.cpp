/*
 * Builds and checks an edit's context from three values read at call time: the environment's
 * signed-in user, its authorisation epoch and the list's own load generation.
 */
#include "viewmodels/projects/ProjectMutationGate.h"

ProjectMutationGate::ProjectMutationGate(TaskPageEnvironment environment) : m_environment(std::move(environment))
{
}

std::optional<ProjectMutationContext> ProjectMutationGate::capture() const
{
    return ProjectMutationContext::capture(currentUserId(), m_generation, authorizationEpoch());
}

bool ProjectMutationGate::isCurrent(const ProjectMutationContext &context) const
{
    return context.isCurrent(currentUserId(), m_generation, authorizationEpoch());
}
