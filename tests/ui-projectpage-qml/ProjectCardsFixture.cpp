/*
 * Inserts a fresh project row with two links into the local backend, loads the signed-in workspace
 * and builds the project page over its store. The destructor removes the project and its comment
 * and tracker-step rows. open() must run before page() returns anything. stored() reads a column
 * straight from the backend as JSON text so a test can see what the page wrote.
 */
#include "ProjectCardsFixture.h"

#include "support/DemoBackend.h"

#include "platform/foundation/Json.h"
#include "platform/foundation/UuidText.h"
#include "ui/projectpage/MacProjectView.h"
#include "viewmodels/projects/ProjectDetailViewModel.h"
#include "viewmodels/projects/ProjectViewModelFactories.h"

using zelvor::testing::DemoBackend;

// A new id for each fixture keeps runs from touching each other's rows.
ProjectCardsFixture::ProjectCardsFixture() : m_project(QUuid::createUuid())
{
}

ProjectCardsFixture::~ProjectCardsFixture()
{
    // The page is dropped and the session settled before any row is deleted. Rows that refer to
    // the project by project_id go before the project row itself.
    m_page.reset();
    m_session.settle();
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
    // A second call does nothing, so the page is built once.
    if (m_page)
        return;
    // The name carries the first eight hex digits of the id, so each run's project is told apart.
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
    m_session.loadWorkspace();
    std::optional<Project> project;
    // Finds the new project among the viewer's projects in the freshly loaded store.
    for (const Project &held : m_session.store().projectsForOwner(DemoBackend::maya)) {
        if (held.id == m_project)
            project = held;
    }
    // Without the project the page stays null and opened is never emitted.
    if (!project) {
        qWarning("The workspace does not hold the new project");
        return;
    }
    MacProjectView::Parts parts;
    parts.userId = DemoBackend::maya;
    parts.model = ProjectViewModelFactories::makeProjectDetailViewModel(m_session.store(), *project, DemoBackend::maya,
                                                                        m_session.environment());
    parts.store = &m_session.store();
    parts.directory = &m_session.directory();
    m_page = std::make_unique<MacProjectView>(std::move(parts));
    // The page appears before opened is emitted, so QML reads a page that has started.
    m_page->appear();
    emit opened();
}

QString ProjectCardsFixture::stored(const QString &table, const QString &column) const
{
    auto service = DemoBackend::service();
    auto query = service->from(table);
    // "projects" is filtered by its own id and every other table by project_id.
    query.select(column).eq(table == u"projects" ? QStringLiteral("id") : QStringLiteral("project_id"), m_project);
    return QString::fromStdString(zelvor::testing::run(service->rest().execute(query)).body.toJson().dump());
}
