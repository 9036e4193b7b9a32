#pragma once

#include "webapi/LocalBackend.h"

#include "models/TaskItem.h"
#include "platform/backend/BackendClient.h"

#include <QtCore/QUuid>

#include <memory>

// A fresh organisation on the local backend, so tests never share rows with each other or
// with the demo workspace: a manager, two members, one team project with all three and a task
// assigned to both members.
struct ScratchOrganization {
    ScratchOrganization();

    // A client signed in as the person.
    std::unique_ptr<zelvor::backend::BackendClient> signedIn(const LocalBackend::User &user) const;
    // The task as the directory sees it.
    TaskItem task() const;
    // Notifications the person has received whose message contains `words`.
    int notificationsFor(const LocalBackend::User &user, const QString &words) const;

    static QUuid id(const LocalBackend::User &user) { return QUuid::fromString(user.id); }

    LocalBackend backend;
    QString organization;
    LocalBackend::User manager;
    LocalBackend::User ana;
    LocalBackend::User ben;
    QString projectId;
    QString taskId;
};
