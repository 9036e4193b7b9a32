#pragma once

#include "services/domain/ProjectMutationContext.h"
#include "viewmodels/tasks/TaskPageEnvironment.h"

#include <QtCore/QUuid>
#include <QtCore/QtGlobal>

#include <optional>

// The sidebar list's load generation and the check that a load's or an edit's late result still
// belongs to the signed-in user, the list's load and the workspace authorisation it started
// under. The list advances the generation when it resets and when a project deletion lands; the
// list's edits capture a context before their first write and check it after each. GUI thread.
class ProjectMutationGate {
public:
    explicit ProjectMutationGate(TaskPageEnvironment environment);

    quint64 generation() const { return m_generation; }
    void advance() { ++m_generation; }

    std::optional<QUuid> currentUserId() const { return m_environment.currentUserId(); }
    quint64 authorizationEpoch() const { return m_environment.authorizationEpoch(); }

    // The context of an edit starting now; none with nobody signed in.
    std::optional<ProjectMutationContext> capture() const;
    bool isCurrent(const ProjectMutationContext &context) const;

private:
    TaskPageEnvironment m_environment;
    quint64 m_generation = 0;
};
