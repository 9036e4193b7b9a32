#pragma once

#include "services-directory/ScratchOrganization.h"
#include "support/DemoBackend.h"
#include "support/QtTestApp.h"
#include "support/SignedInPageFixture.h"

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
    ProjectsListPerson(const ScratchOrganization &organization, const LocalBackend::User &user)
        : id(ScratchOrganization::id(user)), person(organization.signedIn(user), id)
    {
    }

    ~ProjectsListPerson() { EXPECT_TRUE(person.settle()); }

    TaskPageEnvironment environment() { return person.environment(); }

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
    SignedInPageFixture person;
    std::optional<QUuid> &signedIn = person.signedIn;
    zelvor::backend::BackendClient *const client = &person.client();
    DirectoryStore &directory = person.directory();
    TasksRealtimeService &realtime = person.realtime();
    MacDataStore *const store = &person.store();
    std::vector<std::unique_ptr<QAbstractItemModelTester>> testers;
};

// An organisation of its own for the list's edits, made once for the program: its manager and
// two members, and one team project of all three. Each test starts without sidebar sections.
class ProjectsListTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        ensureQtApp();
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
