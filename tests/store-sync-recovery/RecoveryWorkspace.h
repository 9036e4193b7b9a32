#pragma once

#include "WorkspaceShape.h"

#include "platform/backend/BackendClient.h"
#include "platform/foundation/Json.h"

#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QUrl>
#include <QtCore/QUuid>

#include <memory>

// A workspace of its own on the local backend, so that cutting its loads and taking a person's
// access away never touch the demo workspace other test programs read. An organisation with a
// manager and a member; two team projects, one listing the member, the other seen through the
// organisation; the member's personal project; an open, a focus, a completed-this-week and a
// personal task; the member's rank and working mark on one task. Everything goes again with it.
class RecoveryWorkspace {
public:
    RecoveryWorkspace();
    ~RecoveryWorkspace();
    RecoveryWorkspace(const RecoveryWorkspace &) = delete;
    RecoveryWorkspace &operator=(const RecoveryWorkspace &) = delete;

    // A client of the backend at `url` (the gateway itself or a relay in front of it), signed in.
    std::unique_ptr<zelvor::backend::BackendClient> signInMember(const QUrl &url) const;
    std::unique_ptr<zelvor::backend::BackendClient> signInManager(const QUrl &url) const;

    // Another team project of the organisation with one open task, as a colleague would add it.
    struct Addition {
        QUuid project;
        QUuid task;
    };
    Addition addTeamProject(const QString &name);

    // What a load for the member holds of everything made so far.
    WorkspaceShape memberWorkspace() const;
    // What the member still sees once out of the organisation: the personal project alone.
    WorkspaceShape personalWorkspaceOnly() const;

    QString organization;
    QUuid manager;
    QUuid member;
    QUuid launchProject;   // lists the member
    QUuid researchProject; // the member sees it through the organisation
    QUuid personalProject;
    QUuid rankedTask;    // open, assigned to both, in the member's pipeline, being worked on
    QUuid focusTask;     // open, in focus for a few days
    QUuid researchTask;  // open
    QUuid completedTask; // completed now, so this week
    QUuid personalTask;  // open, in the personal project

private:
    void fillProjects();
    Json insertRow(const QString &table, Json row);
    void updateTask(const QUuid &task, Json patch);
    QUuid createPerson(const QString &name, const QString &email, const QString &role);
    QUuid insertProject(const QString &name, const QList<QUuid> &memberIds, bool personal);
    QUuid insertTask(const QUuid &project, const QString &title, double position);
    void removeEverything();

    std::unique_ptr<zelvor::backend::BackendClient> m_service;
    QString m_password;
    QString m_managerEmail;
    QString m_memberEmail;
    QList<QUuid> m_people;
    QList<Addition> m_additions;
};
