#pragma once

#include "platform/async/SystemTimerSource.h"
#include "platform/backend/BackendClient.h"
#include "platform/foundation/SystemClock.h"
#include "services/directory/DirectoryStore.h"
#include "services/directory/NotificationAPIService.h"
#include "store/MacDataCachePayload.h"
#include "store/MacDataStore.h"
#include "support/QtTestApp.h"
#include "ui/projectpage/MacProjectView.h"
#include "viewmodels/projects/ProjectViewModelFactories.h"

#include <gtest/gtest.h>

#include <memory>

// The project page over a workspace store restored for its owner from a cache payload, with no
// backend: the client's address is one nobody listens on, so nothing the page asks for leaves
// the process. The page tests that follow store revisions and the page's own state start here.
class RestoredProjectPageTest : public ::testing::Test {
public:
    static void SetUpTestSuite() { ensureQtApp(); }

    RestoredProjectPageTest()
        : client(zelvor::backend::BackendClient::Endpoints{QUrl(QStringLiteral("http://127.0.0.1:9")), "key",
                                                           QUrl(QStringLiteral("http://127.0.0.1:9"))},
                 zelvor::backend::BackendClientOptions{}, nullptr, std::make_shared<SystemClock>()),
          directory(client), notifications(client, [this] { return std::optional(owner); })
    {
        MacDataStoreServices services;
        services.currentUserId = [this] { return std::optional<QUuid>(owner); };
        store = std::make_unique<MacDataStore>(std::move(services));
    }

    // A team project of which the owner is the only member.
    Project makeProject(const QString &name) const
    {
        Project made;
        made.id = QUuid::createUuid();
        made.name = name;
        made.memberIds = QList<QUuid>{owner};
        return made;
    }

    // The store as the owner's disk cache restores it.
    void restore(MacDataCachePayload payload)
    {
        payload.ownerId = owner;
        store->hydrateFromDisk(payload);
    }

    // What the page's model is made over: the offline client, directory and notification
    // service, with system timers.
    TaskPageEnvironment environment()
    {
        TaskPageEnvironment made;
        made.client = &client;
        made.directory = &directory;
        made.notifications = &notifications;
        made.currentUserId = [this] { return std::optional<QUuid>(owner); };
        made.timers = std::make_shared<zelvor::async::SystemTimerSource>();
        return made;
    }

    // The page of `project` over the store, made of `parts` with the owner and the model filled in.
    std::unique_ptr<MacProjectView> makePage(const Project &project, const TaskPageEnvironment &pageEnvironment,
                                             MacProjectView::Parts parts = {})
    {
        parts.userId = owner;
        parts.model = ProjectViewModelFactories::makeProjectDetailViewModel(*store, project, owner, pageEnvironment);
        return std::make_unique<MacProjectView>(std::move(parts));
    }

    const QUuid owner = QUuid::createUuid();
    zelvor::backend::BackendClient client;
    DirectoryStore directory;
    NotificationAPIService notifications;
    std::unique_ptr<MacDataStore> store;
};
