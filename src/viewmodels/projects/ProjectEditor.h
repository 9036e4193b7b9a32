#pragma once

#include "models/Project.h"
#include "services/domain/ProjectMutationContext.h"
#include "store/ProjectMutationSource.h"
#include "viewmodels/tasks/TaskPageEnvironment.h"

#include <QtCore/QList>
#include <QtCore/QObject>
#include <QtCore/QString>
#include <QtCore/QUuid>

#include <QCoro/QCoroTask>

#include <memory>
#include <optional>

class ProjectActivityAction;
class ProjectMutationGate;
class ProjectSectionEditor;
class ProjectsServices;

// The sidebar's project edits: creating a project (with its section and the members' notices),
// renaming, archiving and deleting one. One project edit runs at a time (`pendingProjectId`);
// each writes to the backend first and announces the change of the list only once the backend
// confirmed it. The caller checks the viewer may manage the project. GUI thread.
class ProjectEditor final : public QObject {
    Q_OBJECT

public:
    // `pendingProjectId` while a creation runs.
    static const QUuid &creationPlaceholderId();

    ProjectEditor(TaskPageEnvironment environment, std::shared_ptr<ProjectsServices> services,
                  ProjectMutationGate &gate, ProjectSectionEditor &sections, QObject *parent = nullptr);

    const std::optional<QUuid> &pendingProjectId() const { return m_pendingProjectId; }
    // Forgets the edit in progress (the list was reset); its late result changes nothing.
    void reset();

    // What a creation left: the project once the list shows it; and whether the row was written,
    // which it also is when reading it back failed or the account or workspace changed after the
    // insert. A caller must not offer to create it again then.
    struct Creation {
        std::optional<Project> project;
        bool rowWritten = false;
    };

    QCoro::Task<Creation> createProject(QString name, std::optional<QString> icon, std::optional<QString> color,
                                        std::optional<QString> sectionId, QUuid creatorId, QList<QUuid> memberIds,
                                        std::optional<QList<QUuid>> idsToNotify,
                                        std::optional<QString> organizationName,
                                        std::optional<ProjectMutationSource> ledger);
    QCoro::Task<> renameProject(Project project, QString name);
    QCoro::Task<> archiveProject(Project project);
    QCoro::Task<bool> deleteProject(Project project, std::optional<ProjectMutationSource> ledger);

signals:
    void pendingProjectIdChanged();
    // The confirmed changes of the list, in the order they happen.
    void projectAdded(const Project &project);
    void projectChanged(const Project &project);
    void projectRemoved(const QUuid &projectId);
    // The sidebar's failure text for the edit; none clears it.
    void errorReported(const std::optional<QString> &message);

private:
    void setPendingProjectId(const std::optional<QUuid> &id);
    void clearPendingProject(const QUuid &projectId);
    void finishPendingCreation(const QUuid &token);
    void finishPendingDeletion(const QUuid &token);
    void logProjectActivityNow(const ProjectActivityAction &action, const Project &project);
    QCoro::Task<> notifyCreatedProjectMembers(ProjectMutationContext context, Project project, QUuid creatorId,
                                              std::optional<QList<QUuid>> idsToNotify);
    std::optional<QUuid> currentUserId() const { return m_environment.currentUserId(); }

    TaskPageEnvironment m_environment;
    std::shared_ptr<ProjectsServices> m_services;
    ProjectMutationGate &m_gate;
    ProjectSectionEditor &m_sections;
    std::optional<QUuid> m_pendingProjectId;
    std::optional<QUuid> m_pendingMutationToken;
};
