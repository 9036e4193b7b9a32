#pragma once

#include "ui/settings/MacSettingsEnvironment.h"
#include "ui/settings/MacSettingsLoadState.h"
#include "ui/settings/MacSettingsStatus.h"

#include "models/Profile.h"
#include "models/Project.h"
#include "platform/async/CancellationSource.h"
#include "platform/async/SharedTask.h"

#include <QtCore/QHash>
#include <QtCore/QList>
#include <QtCore/QMap>
#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QSet>
#include <QtCore/QString>
#include <QtCore/QUuid>

#include <QCoro/QCoroTask>

#include <memory>
#include <optional>

struct TaskStoreSnapshot;
class MacWorkspaceSettingsServices;

// The Workspace tab's state: the organisation's team projects (active from the store, archived
// from a load) with their open-task counts, the check-ins switch and page note, the smart-filter
// visibility map and who created the organisation; and the workspace actions, one of each kind
// at a time, each outcome a new status. A load's or a delete's late result is dropped once the
// signed-in user, the load generation or the realtime authorisation changed. GUI thread.
class MacWorkspaceSettingsModel final : public QObject {
    Q_OBJECT

public:
    explicit MacWorkspaceSettingsModel(MacSettingsEnvironment environment, QObject *parent = nullptr);
    ~MacWorkspaceSettingsModel() override;

    const QList<Project> &projects() const { return m_projects; }
    bool archivedIsKnown() const { return m_archivedIsKnown; }
    const MacSettingsLoadState &loadState() const { return m_loadState; }
    const QMap<QString, bool> &visibility() const { return m_visibility; }
    bool visibilityIsKnown() const { return m_visibilityIsKnown; }
    const std::optional<QString> &pendingFilterId() const { return m_pendingFilterId; }
    bool checkInsEnabled() const { return m_checkInsEnabled; }
    const QString &noteDraft() const { return m_noteDraft; }
    const QString &storedNote() const { return m_storedNote; }
    bool isSavingCheckIns() const { return m_isSavingCheckIns; }
    bool isSavingNote() const { return m_isSavingNote; }
    const std::optional<QUuid> &organizationOwnerId() const { return m_organizationOwnerId; }
    bool isRenamingOrganization() const { return m_isRenamingOrganization; }
    const std::optional<QUuid> &busyProjectId() const { return m_busyProjectId; }
    const std::optional<MacSettingsStatus> &statusMessage() const { return m_statusMessage; }
    const QHash<QUuid, int> &openTasksByProject() const { return m_openTasksByProject; }

    void setNoteDraft(const QString &draft);

    QList<Project> activeProjects() const;
    QList<Project> archivedProjects() const;
    int openTaskTotal() const;
    bool canRenameOrganization(const std::optional<Profile> &profile, const QUuid &userId) const;
    bool noteHasChanges() const;

    // "Personal" for a personal project, else the name as stored.
    static QString displayName(const Project &project);
    static bool isTeamProject(const Project &project);
    // Stable, by display name in the user's locale, case ignored.
    static void sortByDisplayName(QList<Project> &projects);

    // Refreshes projects, counts and organisation settings from the store's snapshot.
    void hydrate(const TaskStoreSnapshot &snapshot);
    QCoro::Task<> loadIfNeeded(QUuid userId, std::optional<QString> organizationName);
    QCoro::Task<> load(QUuid userId, std::optional<QString> organizationName);

    // Actions: each returns at once and does nothing while one of its kind runs.
    void setArchived(const Project &project, bool archived, const QUuid &userId);
    void deleteProject(const Project &project, const QUuid &userId);
    void renameOrganization(const QString &newName, std::optional<QString> currentName, const QUuid &userId);
    void setCheckInsEnabled(bool enabled);
    void saveCheckInsNote();
    void setFilterVisibility(const QString &filterId, bool visible);

    // Reloads the workspace store for the signed-in user, with force; nothing without one.
    QCoro::Task<> refreshStore();

signals:
    void changed();

private:
    QCoro::Task<bool> performLoad(QUuid userId, std::optional<QString> organizationName, quint64 generation,
                                  zelvor::async::CancellationToken token);
    QCoro::Task<> performSetArchived(Project before, Project updated, bool archived, QUuid userId);
    QCoro::Task<> performDelete(QUuid token, Project project, QUuid userId, quint64 generation, quint64 epoch);
    QCoro::Task<> performRename(std::optional<QString> currentName, QString newName, QUuid userId);
    QCoro::Task<> performSetCheckIns(bool enabled, bool previous);
    QCoro::Task<> performSaveNote(QString note);
    QCoro::Task<> performSetFilter(QString filterId, bool visible, QMap<QString, bool> previous);

    bool isCurrent(const QUuid &userId, quint64 generation, quint64 epoch) const;
    void cancelLoad();
    void replaceProject(const Project &project);
    void finishDelete(const QUuid &token);
    void report(const QString &text, bool isError);
    std::optional<Profile> currentProfile() const;

    MacSettingsEnvironment m_environment;
    std::shared_ptr<MacWorkspaceSettingsServices> m_services;

    QList<Project> m_projects;
    // Projects archived here that the store's snapshot still shows as active: the model does not
    // write to the store, which learns of the archive only from realtime or its next load.
    QSet<QUuid> m_archivedAheadOfStore;
    bool m_archivedIsKnown = false;
    MacSettingsLoadState m_loadState;
    QMap<QString, bool> m_visibility;
    bool m_visibilityIsKnown = false;
    std::optional<QString> m_pendingFilterId;
    bool m_checkInsEnabled = false;
    QString m_noteDraft;
    QString m_storedNote;
    bool m_isSavingCheckIns = false;
    bool m_isSavingNote = false;
    std::optional<QUuid> m_organizationOwnerId;
    bool m_isRenamingOrganization = false;
    std::optional<QUuid> m_busyProjectId;
    std::optional<MacSettingsStatus> m_statusMessage;
    QHash<QUuid, int> m_openTasksByProject;

    std::optional<QUuid> m_loadedFor;
    std::optional<QUuid> m_loadingFor;
    bool m_noteInitialized = false;
    std::optional<zelvor::async::SharedTask<bool>> m_loadTask;
    zelvor::async::CancellationSource m_loadCancellation;
    quint64 m_loadGeneration = 0;
    std::optional<QUuid> m_deleteMutationToken;
};
