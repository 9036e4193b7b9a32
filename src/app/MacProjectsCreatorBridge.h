#pragma once

#include "ui/projectsheets/MacProjectCreator.h"

class ProjectsViewModel;

// The new project sheet's creator: the sidebar's projects model, which writes the project, places
// it in its section and shows it in the sidebar.
class MacProjectsCreatorBridge final : public MacProjectCreator {
public:
    explicit MacProjectsCreatorBridge(ProjectsViewModel &projects) : m_projects(projects) { }

    QList<SidebarSection> sections() const override;
    QCoro::Task<ProjectsViewModel::ProjectCreationOutcome> createProject(QString name, QString icon, QString color,
                                                                         std::optional<QString> sectionId,
                                                                         QUuid creatorId, QList<QUuid> memberIds,
                                                                         QList<QUuid> idsToNotify) override;
    std::optional<QString> takeMutationErrorMessage() override;

private:
    ProjectsViewModel &m_projects;
};
