#pragma once

#include "models/Profile.h"
#include "models/Project.h"
#include "models/SidebarSection.h"
#include "models/TaskItem.h"
#include "services/domain/ProjectMutationContext.h"
#include "services/session/TaskRealtimeEvent.h"
#include "store/MacStoreHydratable.h"
#include "store/ProjectMutationSource.h"
#include "viewmodels/projects/ProjectEditor.h"
#include "viewmodels/projects/ProjectMutationGate.h"
#include "viewmodels/projects/ProjectSectionEditor.h"
#include "viewmodels/projects/ProjectTaskCounts.h"
#include "viewmodels/projects/ProjectsGroup.h"
#include "viewmodels/projects/ProjectsRegroupAnimation.h"
#include "viewmodels/projects/ProjectsSidebarRowModel.h"
#include "viewmodels/tasks/TaskPageEnvironment.h"
#include "viewmodels/tasks/TaskViewLoadState.h"

#include <QtCore/QHash>
#include <QtCore/QObject>

#include <QCoro/QCoroTask>

#include <exception>
#include <functional>
#include <memory>
#include <optional>

class ProjectsServices;

// The sidebar's project list: the viewer's team projects grouped by sidebar section (or one flat
// "Projects" group), then one group per other organisation, each project's open and overdue task
// counts, the sidebar sections, and the project and section edits with their progress and
// failure text. Store-wired (a task source is set) it reads counts from the store and records its
// edits in the store's ledgers; standalone it fetches and follows the counts itself. Every edit
// writes to the backend first and changes the list only once the backend confirmed it. The
// counts, the section edits and the project edits are its collaborators'; this class checks the
// viewer's rights, keeps the grouped list and publishes it. GUI thread.
class ProjectsViewModel final : public QObject, public MacStoreHydratable {
    Q_OBJECT
    Q_PROPERTY(ProjectsSidebarRowModel *rows READ rows CONSTANT)
    Q_PROPERTY(TaskViewLoadState loadState READ loadState NOTIFY loadStateChanged)
    Q_PROPERTY(QString pendingProjectId READ pendingProjectIdText NOTIFY pendingProjectIdChanged)
    Q_PROPERTY(QString pendingSectionId READ pendingSectionIdText NOTIFY pendingSectionIdChanged)
    Q_PROPERTY(QString mutationErrorMessage READ mutationErrorMessageText NOTIFY mutationErrorMessageChanged)
    Q_PROPERTY(bool canManageLocalProjects READ canManageLocalProjects NOTIFY canManageLocalProjectsChanged)
    Q_PROPERTY(int sectionCount READ sectionCount NOTIFY sectionsChanged)

public:
    using LoadState = TaskViewLoadState;
    using AnimationProvider = std::function<ProjectsRegroupAnimation()>;

    using SectionDeletion = ProjectSectionEditor::Deletion;

    // A created project and the id of the first group that lists it after the regroup.
    struct ProjectCreation {
        Project project;
        std::optional<QString> renderedSectionId;
    };

    // A creation's result: the created project as the list shows it, or none; and whether the
    // row was written, which it also is when the creation ends without showing it (reading it back
    // failed, the store refused it, the account or workspace changed after the insert), so that a
    // sheet does not offer to create a second one.
    struct ProjectCreationOutcome {
        std::optional<ProjectCreation> creation;
        bool rowWritten = false;
    };

    // `pendingProjectId` while a creation runs.
    static const QUuid &creationPlaceholderId() { return ProjectEditor::creationPlaceholderId(); }
    static constexpr auto creatingSectionMarker = ProjectSectionEditor::creatingSectionMarker;

    explicit ProjectsViewModel(TaskPageEnvironment environment, QObject *parent = nullptr);
    ~ProjectsViewModel() override;

    // --- Published state ---
    ProjectsSidebarRowModel *rows() const { return m_rows; }
    const QList<ProjectsGroup> &groups() const { return m_groups; }
    const LoadState &loadState() const { return m_loadState; }
    const QHash<QUuid, int> &activeTaskCounts() const { return m_counts.active(); }
    const QHash<QUuid, int> &overdueTaskCounts() const { return m_counts.overdue(); }
    const std::optional<QUuid> &pendingProjectId() const { return m_projectEditor->pendingProjectId(); }
    const std::optional<QString> &pendingSectionId() const { return m_sectionEditor->pendingSectionId(); }
    const std::optional<QString> &mutationErrorMessage() const { return m_mutationErrorMessage; }
    bool canManageLocalProjects() const { return m_canManageLocalProjects; }
    const QList<SidebarSection> &sections() const { return m_sectionEditor->sections(); }
    int sectionCount() const { return static_cast<int>(sections().size()); }
    const QList<Project> &localProjects() const { return m_localProjects; }
    const std::optional<QString> &organizationName() const { return m_organizationName; }
    quint64 loadGeneration() const { return m_gate.generation(); }

    // --- Wiring (the window shell's, at sign-in) ---
    const std::optional<TaskStoreSource> &source() const override { return m_source; }
    // Store-wired from here on: the store consumes the realtime stream, and the list hears of a
    // withdrawn access from the store.
    void setSource(std::optional<TaskStoreSource> source) override;
    const std::optional<ProjectMutationSource> &projectMutationSource() const { return m_projectMutationSource; }
    void setProjectMutationSource(std::optional<ProjectMutationSource> source);
    void setMutationAnimation(AnimationProvider animation) { m_mutationAnimation = std::move(animation); }
    bool showsEmptySections() const { return m_showsEmptySections; }
    void setShowsEmptySections(bool shows) { m_showsEmptySections = shows; }

    // --- Loading, grouping and counts ---
    QCoro::Task<> loadIfNeeded();
    QCoro::Task<> load(bool force);
    void reset();
    void applyProjects(const QList<Project> &projects, const std::optional<Profile> &profile);
    void hydrate() override;
    std::optional<SidebarSection> editableSection(const QString &groupId, bool isExternal) const;
    std::optional<Project> projectWithId(const QUuid &projectId) const;
    std::optional<Project> projectWithIdText(const QString &projectId) const;
    // The realtime stream as a standalone list follows it itself.
    void handleRealtimeEvent(const TaskRealtimeEvent &event);
    bool isTaskOverdue(const TaskItem &task, Timestamp now) const;

    // --- Project edits ---
    bool canManageProject(const Project &project) const;
    QCoro::Task<ProjectCreationOutcome> createProject(QString name, std::optional<QString> icon,
                                                      std::optional<QString> color, std::optional<QString> sectionId,
                                                      QUuid creatorId, QList<QUuid> memberIds,
                                                      std::optional<QList<QUuid>> idsToNotify);
    QCoro::Task<> renameProject(Project project, QString name);
    QCoro::Task<> moveProject(QUuid projectId, QString destinationSectionId);
    QCoro::Task<> archiveProject(Project project);
    QCoro::Task<bool> deleteProject(Project project);

    // --- Sidebar sections ---
    Q_INVOKABLE bool canMoveSection(const QString &sectionId, bool down) const;
    Q_INVOKABLE bool canDeleteSection(const QString &sectionId) const;
    std::optional<SectionDeletion> sectionDeletion(const QString &sectionId) const;
    QCoro::Task<> addSection(QString label);
    QCoro::Task<> renameSection(QString sectionId, QString label);
    QCoro::Task<> moveSection(QString sectionId, bool down);
    QCoro::Task<> deleteSection(QString sectionId);
    // The sidebar's alert was dismissed: the failure text goes.
    void clearMutationErrorMessage() { setMutationErrorMessage(std::nullopt); }

    // --- Entry points for QML: each starts the edit named, for the project or section given by
    // id text, and lets it run to its end; the outcome shows through the published state. ---
    Q_INVOKABLE void createProjectNamed(const QString &name, const QString &icon, const QString &color,
                                        const QString &sectionId, const QStringList &memberIds);
    Q_INVOKABLE void renameProjectById(const QString &projectId, const QString &name);
    Q_INVOKABLE void moveProjectById(const QString &projectId, const QString &sectionId);
    Q_INVOKABLE void archiveProjectById(const QString &projectId);
    Q_INVOKABLE void deleteProjectById(const QString &projectId);
    Q_INVOKABLE void addSectionNamed(const QString &label);
    Q_INVOKABLE void renameSectionById(const QString &sectionId, const QString &label);
    Q_INVOKABLE void moveSectionById(const QString &sectionId, bool down);
    Q_INVOKABLE void deleteSectionById(const QString &sectionId);
    Q_INVOKABLE void dismissMutationError() { clearMutationErrorMessage(); }

signals:
    void groupsChanged();
    void loadStateChanged();
    void countsChanged();
    void pendingProjectIdChanged();
    void pendingSectionIdChanged();
    void mutationErrorMessageChanged();
    void canManageLocalProjectsChanged();
    void sectionsChanged();
    // The next change of `rows` comes from an edit and should move with this animation.
    void animateNextChange(const ProjectsRegroupAnimation &animation);

private:
    // State changes
    void setGroups(QList<ProjectsGroup> groups);
    void setGroupsAnimated(QList<ProjectsGroup> groups, bool animated);
    void setLoadState(LoadState state);
    // Publishes the counts when they changed.
    void publishCounts(bool changed);
    void setMutationErrorMessage(const std::optional<QString> &message);
    void setCanManageLocalProjects(bool can);
    void setOrganizationName(const std::optional<QString> &name) { m_organizationName = name; }
    void publishRows();

    // Loading and counts
    QCoro::Task<> refreshTaskCounts(QList<QUuid> projectIds, bool force, quint64 generation);
    void recountTasks(const QList<TaskItem> &tasks, const QList<QUuid> &projectIds);
    void countChangedTask(const TaskItem &task);
    void countRemovedTask(const QUuid &taskId);
    QList<QUuid> listedProjectIds() const;
    void startForcedLoad();
    // Access to the workspace was withdrawn: the list empties and waits for a load.
    void loseAccess();

    // Edits
    void connectEditors();
    std::optional<QUuid> currentUserId() const { return m_environment.currentUserId(); }
    bool isCurrent(const ProjectMutationContext &context) const;
    void regroupAfterLocalChange(bool animated);
    void insertLocalProject(const Project &project, bool animated);
    void replaceLocalProject(const Project &project);
    void removeLocalProject(const QUuid &projectId, bool animated);
    // True, with the sidebar's failure text, when a member asks to change a team project of
    // their own organisation.
    bool refusedToMember(const Project &project, const QString &verb);

    QString pendingProjectIdText() const;
    QString pendingSectionIdText() const { return pendingSectionId().value_or(QString()); }
    QString mutationErrorMessageText() const { return m_mutationErrorMessage.value_or(QString()); }

    TaskPageEnvironment m_environment;
    std::shared_ptr<ProjectsServices> m_services;
    ProjectsSidebarRowModel *m_rows;

    QList<ProjectsGroup> m_groups;
    LoadState m_loadState;
    std::optional<QString> m_mutationErrorMessage;
    bool m_canManageLocalProjects = false;
    bool m_showsEmptySections = false;
    std::optional<TaskStoreSource> m_source;
    QMetaObject::Connection m_realtimeConnection;
    QMetaObject::Connection m_accessConnection;
    std::optional<ProjectMutationSource> m_projectMutationSource;
    AnimationProvider m_mutationAnimation;
    QList<Project> m_localProjects;
    QList<ProjectsGroup> m_externalGroups;
    std::optional<QString> m_organizationName;
    // The editors hold the gate: they go first.
    ProjectMutationGate m_gate;
    ProjectTaskCounts m_counts;
    std::unique_ptr<ProjectSectionEditor> m_sectionEditor;
    std::unique_ptr<ProjectEditor> m_projectEditor;
};
