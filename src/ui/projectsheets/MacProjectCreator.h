#pragma once

#include "models/SidebarSection.h"
#include "viewmodels/projects/ProjectsViewModel.h"

#include <QCoro/QCoroTask>

#include <optional>

// What the new project sheet creates through: the sidebar's sections and its team project
// creation, with the message a failed creation left. The application's is the sidebar's projects
// model.
class MacProjectCreator {
public:
    virtual ~MacProjectCreator() = default;

    virtual QList<SidebarSection> sections() const = 0;
    virtual QCoro::Task<ProjectsViewModel::ProjectCreationOutcome>
    createProject(QString name, QString icon, QString color, std::optional<QString> sectionId, QUuid creatorId,
                  QList<QUuid> memberIds, QList<QUuid> idsToNotify) = 0;
    // The creation's failure text, taken over by the sheet: the model no longer holds it.
    virtual std::optional<QString> takeMutationErrorMessage() = 0;
};
