/*
 * Adapts the projects view model to the new project sheet's creator interface by passing sections
 * and creation straight through to it.
 */
#include "app/MacProjectsCreatorBridge.h"

QList<SidebarSection> MacProjectsCreatorBridge::sections() const
{
    return m_projects.sections();
}

QCoro::Task<ProjectsViewModel::ProjectCreationOutcome>
MacProjectsCreatorBridge::createProject(QString name, QString icon, QString color, std::optional<QString> sectionId,
                                        QUuid creatorId, QList<QUuid> memberIds, QList<QUuid> idsToNotify)
{
    co_return co_await m_projects.createProject(std::move(name), std::move(icon), std::move(color),
                                                std::move(sectionId), creatorId, std::move(memberIds),
                                                std::move(idsToNotify));
}

// Reads the model's pending error and clears it, so each message reaches one caller only; nullopt
// when none is pending.
std::optional<QString> MacProjectsCreatorBridge::takeMutationErrorMessage()
{
    std::optional<QString> message = m_projects.mutationErrorMessage();
    m_projects.clearMutationErrorMessage();
    return message;
}
