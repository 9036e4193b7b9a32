/*
 * Builds, once per test program, the clients and projects that the task backend tests share, and
 * offers helpers that seed and inspect rows. SetUpTestSuite makes a service-role client and
 * clients signed in as Maya and Theo. It then makes a team project for both of them, and a project
 * for Maya alone in a freshly inserted organisation. The statics keep all of these for every later
 * suite. makeProject, insertTask and rowOf all send through the service client, so they need
 * SetUpTestSuite to have run first, and each blocks on run() until the backend answers.
 */
#include "TaskBackendFixture.h"

#include "platform/foundation/UuidText.h"

using namespace zelvor::testing;
using zelvor::backend::Returning;

std::unique_ptr<zelvor::backend::BackendClient> TaskBackendTest::s_maya;
std::unique_ptr<zelvor::backend::BackendClient> TaskBackendTest::s_theo;
std::unique_ptr<zelvor::backend::BackendClient> TaskBackendTest::s_service;
Project TaskBackendTest::s_project;
Project TaskBackendTest::s_hiddenProject;
QList<QUuid> TaskBackendTest::s_projectsMade;

void TaskBackendTest::SetUpTestSuite()
{
    // Every suite derived from this fixture calls this; once the service client exists, the shared
    // clients and projects are kept rather than rebuilt.
    if (s_service)
        return;
    s_service = DemoBackend::service();
    s_maya = DemoBackend::signedIn(QStringLiteral("maya"));
    s_theo = DemoBackend::signedIn(QStringLiteral("theo"));
    s_project = makeProject({DemoBackend::maya, DemoBackend::theo});

    // The name is unique per run, and its slug lowercases it and turns spaces into hyphens, so
    // "Elsewhere 3f2a9c01" gives "elsewhere-3f2a9c01".
    const QString elsewhere = uniqueTitle(QStringLiteral("Elsewhere"));
    Json organization = {{"name", elsewhere.toStdString()},
                         {"slug", elsewhere.toLower().replace(u' ', u'-').toStdString()}};
    auto query = s_service->from(QStringLiteral("organizations"));
    query.insert(organization);
    run(s_service->rest().execute(query));
    // The organisation row is written first because this project names it.
    s_hiddenProject = makeProject({DemoBackend::maya}, {}, elsewhere);
}

void TaskBackendTest::TearDownTestSuite()
{
    // Suites share the clients and the project; the program's exit ends them.
}

QString TaskBackendTest::uniqueTitle(const QString &prefix)
{
    // Appends the first eight characters of a fresh lowercase UUID, e.g. "Task 3f2a9c01", so
    // titles from different tests and runs differ.
    return prefix + u' ' + UuidText::lower(QUuid::createUuid()).left(8);
}

Project TaskBackendTest::makeProject(const QList<QUuid> &memberIds, const QString &name, const QString &organization)
{
    Json row = Json::object();
    row["name"] = (name.isEmpty() ? uniqueTitle(QStringLiteral("Repository tests")) : name).toStdString();
    Json members = Json::array();
    for (const QUuid &id : memberIds)
        members.push_back(UuidText::lowerUtf8(id));
    row["member_ids"] = members;
    row["organization_name"] = organization.toStdString();
    auto query = s_service->from(QStringLiteral("projects"));
    // The backend answers with the inserted row as one object, which is how the generated id
    // reaches Project::fromJson.
    query.insert(row).returning(Returning::Representation).select().single();
    const auto response = run(s_service->rest().execute(query));
    const Project project = Project::fromJson(response.body);
    s_projectsMade.append(project.id);
    return project;
}

TaskItem TaskBackendTest::insertTask(Json columns)
{
    // Defaults fill only missing keys, so a caller may set either one, such as a project_id in the
    // hidden project.
    if (!columns.contains("title"))
        columns["title"] = uniqueTitle(QStringLiteral("Task")).toStdString();
    if (!columns.contains("project_id"))
        columns["project_id"] = UuidText::lowerUtf8(s_project.id);
    auto query = s_service->from(QStringLiteral("tasks"));
    query.insert(columns).returning(Returning::Representation).select().single();
    const auto response = run(s_service->rest().execute(query));
    return TaskItem::fromJson(response.body, TimestampFormat::backendText);
}

std::optional<Json> TaskBackendTest::rowOf(const QString &table, const QUuid &id)
{
    auto query = s_service->from(table);
    query.select().eq(QStringLiteral("id"), id);
    // Reading as the service role finds rows the signed-in clients cannot see; an answer that is
    // not a non-empty array gives nullopt, otherwise the first row.
    const Json rows = run(s_service->rest().execute(query)).body.toJson();
    if (!rows.is_array() || rows.empty())
        return std::nullopt;
    return rows.front();
}
