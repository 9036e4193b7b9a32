#pragma once

#include "services-directory/ScratchOrganization.h"
#include "support/DemoBackend.h"

#include "platform/async/SystemTimerSource.h"
#include "services/directory/DirectoryStore.h"
#include "services/directory/NotificationAPIService.h"
#include "services/session/MacActivityRealtimeService.h"
#include "services/session/TasksRealtimeService.h"
#include "store/MacDataStore.h"
#include "store/MacStoreRepositories.h"
#include "store/MacStoreSync.h"
#include "viewmodels/projects/ProjectsViewModel.h"

#include <QtTest/QAbstractItemModelTester>
#include <QtTest/QTest>

#include <gtest/gtest.h>

#include <memory>

// One person of the scratch organisation signed in, with what the sidebar's list needs: their
// client, notification service, realtime channel and a workspace store (with its loading half)
// whose ledgers the list records in.
class ProjectsListPerson {
public:
    static constexpr int eventTimeoutMs = 20'000;

    ProjectsListPerson(const ScratchOrganization &organization, const LocalBackend::User &user)
        : id(ScratchOrganization::id(user)), client(organization.signedIn(user)), directory(*client),
          notifications(*client, [this] { return signedIn; }), repositories(*client, &directory),
          realtime(*client, std::make_shared<zelvor::async::SystemTimerSource>()),
          activityRealtime(*client, std::make_shared<zelvor::async::SystemTimerSource>())
    {
        MacDataStoreServices services;
        services.currentUserId = [this] { return signedIn; };
        store = std::make_unique<MacDataStore>(std::move(services));
        MacStoreSync::Environment environment;
        environment.repositories = &repositories;
        environment.directory = &directory;
        environment.timers = std::make_shared<zelvor::async::SystemTimerSource>();
        environment.cache = {[](MacDataCachePayload) -> QCoro::Task<> { co_return; },
                             []() -> QCoro::Task<> { co_return; }};
        environment.authorizationEpoch = [this] { return realtime.authorizationEpoch(); };
        environment.workingRevision = [this] { return realtime.pipelineWorkingRevisionGate().revision; };
        environment.clearScrollMemory = [] {};
        sync = std::make_unique<MacStoreSync>(*store, std::move(environment));
    }

    ~ProjectsListPerson()
    {
        realtime.stop();
        activityRealtime.stop();
        EXPECT_TRUE(
            QTest::qWaitFor([this] { return !store->isLoadRunning() && !sync->feeds().isRunning(); }, eventTimeoutMs));
        zelvor::testing::run(sync->cacheSaves().whenIdle());
    }

    TaskPageEnvironment environment()
    {
        TaskPageEnvironment env;
        env.client = client.get();
        env.directory = &directory;
        env.realtime = &realtime;
        env.notifications = &notifications;
        env.currentUserId = [this] { return signedIn; };
        env.timers = std::make_shared<zelvor::async::SystemTimerSource>();
        return env;
    }

    // A loaded list; with `ledgers` its edits are recorded in the person's store.
    std::unique_ptr<ProjectsViewModel> makeList(bool ledgers = true)
    {
        auto list = std::make_unique<ProjectsViewModel>(environment());
        list->setShowsEmptySections(true);
        if (ledgers)
            list->setProjectMutationSource(store->makeProjectMutationSource(id));
        testers.push_back(std::make_unique<QAbstractItemModelTester>(
            list->rows(), QAbstractItemModelTester::FailureReportingMode::Fatal));
        zelvor::testing::run(list->load(true));
        EXPECT_TRUE(list->loadState().is(TaskViewLoadState::Kind::loaded)) << list->loadState().message.toStdString();
        return list;
    }

    QUuid id;
    std::optional<QUuid> signedIn = id;
    std::unique_ptr<zelvor::backend::BackendClient> client;
    DirectoryStore directory;
    NotificationAPIService notifications;
    MacStoreRepositories repositories;
    TasksRealtimeService realtime;
    MacActivityRealtimeService activityRealtime;
    std::unique_ptr<MacDataStore> store;
    std::unique_ptr<MacStoreSync> sync;
    std::vector<std::unique_ptr<QAbstractItemModelTester>> testers;
};

// An organisation of its own for the list's edits, made once for the program: its manager and
// two members, and one team project of all three. Each test starts without sidebar sections.
class ProjectsListTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        zelvor::testing::ensureApplication();
        if (!s_organization)
            s_organization = std::make_unique<ScratchOrganization>();
    }

    void SetUp() override { clearSections(); }

    static ScratchOrganization &organization() { return *s_organization; }
    static QUuid projectId() { return QUuid::fromString(organization().projectId); }

    static QString sql(const QString &statement) { return organization().backend.sql(statement); }

    static void clearSections()
    {
        sql(QStringLiteral("delete from public.sidebar_sections where organization_name = '%1'")
                .arg(organization().organization));
    }

    // A section row written directly, as another manager's client would.
    static QString insertSection(const QString &label, qint64 position, const QStringList &projectIds = {})
    {
        QStringList quotedIds;
        for (const QString &id : projectIds)
            quotedIds.append(u'\'' + id + u'\'');
        return sql(QStringLiteral(
                       "insert into public.sidebar_sections (organization_name, label, position, project_ids) "
                       "values ('%1', '%2', %3, array[%4]::text[]) returning id")
                       .arg(organization().organization, label, QString::number(position), quotedIds.join(u',')))
            .trimmed();
    }

    // A team project of the organisation whose only member is the manager.
    static QUuid insertProject(const QString &name)
    {
        const QString id = QUuid::createUuid().toString(QUuid::WithoutBraces);
        sql(QStringLiteral("insert into public.projects (id, name, organization_name, member_ids) values ('%1', '%2', "
                           "'%3', array['%4']::uuid[])")
                .arg(id, name, organization().organization, organization().manager.id));
        return QUuid::fromString(id);
    }

    ProjectsListPerson &manager()
    {
        if (!m_manager)
            m_manager = std::make_unique<ProjectsListPerson>(organization(), organization().manager);
        return *m_manager;
    }

    ProjectsListPerson &member()
    {
        if (!m_member)
            m_member = std::make_unique<ProjectsListPerson>(organization(), organization().ana);
        return *m_member;
    }

    static QStringList groupIds(const ProjectsViewModel &list)
    {
        QStringList ids;
        for (const ProjectsGroup &group : list.groups())
            ids.append(group.id);
        return ids;
    }

    static QList<QUuid> projectIdsOf(const ProjectsGroup &group)
    {
        QList<QUuid> ids;
        for (const Project &project : group.projects)
            ids.append(project.id);
        return ids;
    }

private:
    static inline std::unique_ptr<ScratchOrganization> s_organization;
    std::unique_ptr<ProjectsListPerson> m_manager;
    std::unique_ptr<ProjectsListPerson> m_member;
};
