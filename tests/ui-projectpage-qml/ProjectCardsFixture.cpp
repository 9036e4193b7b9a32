#include "ProjectCardsFixture.h"

#include "support/DemoBackend.h"

#include "platform/async/SystemTimerSource.h"
#include "platform/foundation/Json.h"
#include "platform/foundation/UuidText.h"
#include "ui/projectpage/MacProjectView.h"
#include "viewmodels/projects/ProjectDetailViewModel.h"
#include "viewmodels/projects/ProjectViewModelFactories.h"

#include <QtTest/QTest>

using zelvor::testing::DemoBackend;

namespace {

std::optional<QUuid> signedInUser()
{
    return DemoBackend::maya;
}

} // namespace

ProjectCardsFixture::ProjectCardsFixture()
    : m_client(DemoBackend::signedIn(QStringLiteral("maya"))), m_directory(*m_client),
      m_notifications(*m_client, [] { return signedInUser(); }), m_repositories(*m_client, &m_directory),
      m_realtime(*m_client, std::make_shared<zelvor::async::SystemTimerSource>()), m_project(QUuid::createUuid())
{
    MacDataStoreServices services;
    services.currentUserId = [] { return signedInUser(); };
    m_store = std::make_unique<MacDataStore>(std::move(services));
    MacStoreSync::Environment environment;
    environment.repositories = &m_repositories;
    environment.directory = &m_directory;
    environment.timers = std::make_shared<zelvor::async::SystemTimerSource>();
    environment.cache = {[](MacDataCachePayload) -> QCoro::Task<> { co_return; }, []() -> QCoro::Task<> { co_return; }};
    environment.authorizationEpoch = [this] { return m_realtime.authorizationEpoch(); };
    environment.workingRevision = [this] { return m_realtime.pipelineWorkingRevisionGate().revision; };
    environment.clearScrollMemory = [] {};
    m_sync = std::make_unique<MacStoreSync>(*m_store, std::move(environment));
}

ProjectCardsFixture::~ProjectCardsFixture()
{
    m_page.reset();
    m_realtime.stop();
    if (!QTest::qWaitFor([this] { return !m_store->isLoadRunning() && !m_sync->feeds().isRunning(); }, 20'000))
        qWarning("The workspace store was still loading when the cards test ended");
    auto service = DemoBackend::service();
    for (const QString &table : {QStringLiteral("comments"), QStringLiteral("tracker_steps")})
        zelvor::testing::run(service->from(table).remove().eq(QStringLiteral("project_id"), m_project).execute());
    zelvor::testing::run(
        service->from(QStringLiteral("projects")).remove().eq(QStringLiteral("id"), m_project).execute());
}

QObject *ProjectCardsFixture::page() const
{
    return m_page.get();
}

void ProjectCardsFixture::open()
{
    if (m_page)
        return;
    const Json row{{"id", UuidText::lowerUtf8(m_project)},
                   {"name", "Cards " + m_project.toString(QUuid::Id128).left(8).toStdString()},
                   {"organization_name", "Harborview Studio"},
                   {"member_ids", Json::array({UuidText::lowerUtf8(DemoBackend::maya)})},
                   {"is_personal", false},
                   {"is_archived", false},
                   {"links",
                    Json::array({Json{{"url", "https://example.com/brief"}, {"title", "Brief"}},
                                 Json{{"url", "file:///etc/hosts"}, {"title", "Hosts file"}}})}};
    zelvor::testing::run(DemoBackend::service()->from(QStringLiteral("projects")).insert(row).execute());
    zelvor::testing::run(m_store->refreshWorkspace(DemoBackend::maya, true));
    if (!QTest::qWaitFor([this] { return !m_sync->feeds().isRunning(); }, 20'000))
        qWarning("The workspace feeds did not settle: the page may be hydrated again mid-test");
    std::optional<Project> project;
    for (const Project &held : m_store->projectsForOwner(DemoBackend::maya)) {
        if (held.id == m_project)
            project = held;
    }
    if (!project) {
        qWarning("The workspace does not hold the new project");
        return;
    }
    TaskPageEnvironment environment;
    environment.client = m_client.get();
    environment.store = m_store.get();
    environment.directory = &m_directory;
    environment.realtime = &m_realtime;
    environment.notifications = &m_notifications;
    environment.currentUserId = [] { return signedInUser(); };
    environment.timers = std::make_shared<zelvor::async::SystemTimerSource>();
    MacProjectView::Parts parts;
    parts.userId = DemoBackend::maya;
    parts.model = ProjectViewModelFactories::makeProjectDetailViewModel(*m_store, *project, DemoBackend::maya,
                                                                        std::move(environment));
    parts.store = m_store.get();
    parts.directory = &m_directory;
    m_page = std::make_unique<MacProjectView>(std::move(parts));
    m_page->appear();
    emit opened();
}

QString ProjectCardsFixture::stored(const QString &table, const QString &column) const
{
    auto service = DemoBackend::service();
    auto query = service->from(table);
    query.select(column).eq(table == u"projects" ? QStringLiteral("id") : QStringLiteral("project_id"), m_project);
    return QString::fromStdString(zelvor::testing::run(service->rest().execute(query)).body.toJson().dump());
}
