#pragma once

#include "ui/shell/MacSidebarProjects.h"
#include "viewmodels/projects/ProjectsRegroupMotion.h"

class MacDataStore;
class ProjectsViewModel;

namespace zelvor::async {
class WorkHold;
}

// The sidebar's project view model wired to the workspace store, as the main shell meets it. Its
// edits regroup with the desktop's motion setting; its loads wait while the launch holds network
// work back for the first frame.
class MacProjectsSidebarBridge final : public MacSidebarProjects {
    Q_OBJECT
public:
    MacProjectsSidebarBridge(ProjectsViewModel &projects, MacDataStore &store, zelvor::async::WorkHold &networkHold,
                             QObject *parent = nullptr);

    QList<Group> groups() const override;
    QList<SidebarSection> sections() const override;
    QHash<QUuid, int> activeTaskCounts() const override;
    bool canManageLocalProjects() const override;
    std::optional<QString> mutationErrorMessage() const override;
    void clearMutationErrorMessage() override;
    std::optional<SidebarSection> editableSection(const QString &groupId, bool isExternal) const override;
    bool canMoveSection(const QString &sectionId, Direction direction) const override;
    bool canDeleteSection(const QString &sectionId) const override;
    std::optional<SectionDeletion> sectionDeletion(const QString &sectionId) const override;
    std::optional<Project> projectWithId(const QUuid &projectId) const override;
    void attach(const QUuid &userId) override;
    void reset() override;
    void applyProjects(const QList<Project> &projects, const std::optional<Profile> &profile) override;
    QCoro::Task<> load(bool force) override;
    QCoro::Task<> loadIfNeeded() override;
    QCoro::Task<> addSection(QString name) override;
    QCoro::Task<> renameSection(QString sectionId, QString name) override;
    QCoro::Task<> deleteSection(QString sectionId) override;
    QCoro::Task<> moveSection(QString sectionId, Direction direction) override;
    QCoro::Task<> renameProject(Project project, QString name) override;
    QCoro::Task<> deleteProject(Project project) override;
    QCoro::Task<> archiveProject(Project project) override;
    QCoro::Task<> moveProject(Project project, QString sectionId) override;

private:
    // Whether a load asked for now may go once network work is no longer held: false when the
    // hold was given up, or this bridge went or the list was reset (a sign-out) meanwhile.
    QCoro::Task<bool> mayLoadAfterHold();

    ProjectsViewModel &m_projects;
    MacDataStore &m_store;
    zelvor::async::WorkHold &m_networkHold;
    ProjectsRegroupMotion m_motion;
};
