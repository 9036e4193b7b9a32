/*
 * Builds a throwaway organisation on the local demo backend through the service client, then
 * removes it again. The constructor inserts the organisation, creates two auth users through the
 * admin users endpoint, adds three projects and five tasks, and then patches tasks and pipeline
 * rows. Each created user id goes into m_people so that removeEverything can delete it. A failure
 * during construction runs removeEverything before rethrowing, and the destructor runs it too, so
 * both paths share one cleanup. signInMember and signInManager open new clients with the shared
 * generated password, and memberWorkspace states what a load for the member should hold.
 */
#include "RecoveryWorkspace.h"

#include "support/DemoBackend.h"
#include "support/QtTestApp.h"

#include "platform/backend/BackendError.h"
#include "platform/backend/HttpRequestDescription.h"
#include "platform/foundation/Json.h"
#include "platform/foundation/SystemClock.h"
#include "platform/foundation/UuidText.h"

#include <QtCore/QDateTime>

using zelvor::backend::BackendClient;
using zelvor::backend::BackendTransport;
using zelvor::backend::HttpRequestDescription;
using zelvor::backend::Returning;
using zelvor::testing::DemoBackend;
using zelvor::testing::run;

namespace {

// Lower-case UUID text as std::string, the form in which ids are written into row JSON.
std::string text(const QUuid &id)
{
    return UuidText::lowerUtf8(id);
}

// Converts to UTC before formatting and keeps milliseconds, so the text carries the UTC marker
// instead of depending on the machine's local zone.
std::string isoTime(const QDateTime &time)
{
    return time.toUTC().toString(Qt::ISODateWithMs).toStdString();
}

// Twelve characters of a fresh lower-case UUID, used to keep names, slugs and email addresses
// distinct from one run to the next.
QString shortId()
{
    return UuidText::lower(QUuid::createUuid()).left(12);
}

// Reads the returned row's "id" column, given as text, back into a QUuid.
QUuid idOf(const Json &row)
{
    return *UuidText::parse(row.at("id").get<std::string>());
}

// Each call builds a new client with a 20-second request timeout and signs it in synchronously
// through run(). Both url slots of Endpoints get the same url, so a relay passed here sits in
// front of every request the client makes.
std::unique_ptr<BackendClient> signedInClient(const QUrl &url, const QString &email, const QString &password)
{
    ensureQtApp();
    zelvor::backend::BackendClientOptions options;
    options.requestTimeout = std::chrono::milliseconds(20'000);
    auto client = std::make_unique<BackendClient>(BackendClient::Endpoints{url, DemoBackend::anonKey(), url}, options,
                                                  nullptr, std::make_shared<SystemClock>());
    run(client->auth().signInWithPassword(email, password));
    return client;
}

} // namespace

// m_password is one random UUID text shared by both people, so signing in needs only the stored
// email address.
RecoveryWorkspace::RecoveryWorkspace()
    : m_service(DemoBackend::service()), m_password(UuidText::lower(QUuid::createUuid()))
{
    // Order matters here. The organisation row comes first because createPerson sends its name as
    // user metadata and insertProject writes it into team projects. The people come before the
    // projects because their ids are the project members.
    try {
        organization = QStringLiteral("Recovery ") + shortId();
        insertRow(
            QStringLiteral("organizations"),
            {{"name", organization.toStdString()}, {"slug", shortId().toStdString()}, {"check_ins_enabled", true}});
        m_managerEmail = QStringLiteral("manager-%1@recovery.test").arg(shortId());
        m_memberEmail = QStringLiteral("member-%1@recovery.test").arg(shortId());
        manager = createPerson(QStringLiteral("Mara Manager"), m_managerEmail, QStringLiteral("pm"));
        member = createPerson(QStringLiteral("Nils Member"), m_memberEmail, QStringLiteral("member"));

        launchProject = insertProject(QStringLiteral("Launch"), {manager, member}, false);
        researchProject = insertProject(QStringLiteral("Research"), {manager}, false);
        // The personal project gets a null organization_name in insertProject, so removeEverything
        // deletes it separately by id.
        personalProject = insertProject(QStringLiteral("__personal__"), {member}, true);
        fillProjects();
    } catch (...) {
        removeEverything();
        throw;
    }
}

void RecoveryWorkspace::fillProjects()
{
    // One instant is read so that all timestamps are relative to it: focus ends three days later,
    // work ends 3600 s (one hour) later, and completion happens now.
    const QDateTime now = QDateTime::currentDateTimeUtc();
    // Positions 1 and 2 order the tasks inside each project.
    rankedTask = insertTask(launchProject, QStringLiteral("Draft the launch plan"), 1);
    focusTask = insertTask(launchProject, QStringLiteral("Book the venue"), 2);
    researchTask = insertTask(researchProject, QStringLiteral("Interview five users"), 1);
    completedTask = insertTask(researchProject, QStringLiteral("Collect the survey answers"), 2);
    personalTask = insertTask(personalProject, QStringLiteral("Renew the passport"), 1);

    // rankedTask is assigned to both people, focusTask gets a focus end, and completedTask is
    // marked done by the manager with completed_at set to now.
    updateTask(rankedTask, {{"assignee_ids", Json::array({text(manager), text(member)})}});
    updateTask(focusTask, {{"focus_until", isoTime(now.addDays(3))}});
    updateTask(completedTask,
               {{"is_completed", true}, {"completed_at", isoTime(now)}, {"completed_by", text(manager)}});
    // The rank and the working mark both pair rankedTask with member; memberWorkspace expects one
    // key for each.
    insertRow(QStringLiteral("task_pipeline_ranks"),
              {{"task_id", text(rankedTask)}, {"user_id", text(member)}, {"position", 1}, {"set_by", text(member)}});
    insertRow(
        QStringLiteral("task_pipeline_working"),
        {{"task_id", text(rankedTask)}, {"user_id", text(member)}, {"working_until", isoTime(now.addSecs(3600))}});
}

// Cannot throw, because removeEverything swallows the exception of each step.
RecoveryWorkspace::~RecoveryWorkspace()
{
    removeEverything();
}

// Signs in with the stored member address and the shared password; signInManager does the same for
// the manager.
std::unique_ptr<BackendClient> RecoveryWorkspace::signInMember(const QUrl &url) const
{
    return signedInClient(url, m_memberEmail, m_password);
}

std::unique_ptr<BackendClient> RecoveryWorkspace::signInManager(const QUrl &url) const
{
    return signedInClient(url, m_managerEmail, m_password);
}

// Each added project lists only the manager, so the member sees it through the organisation, like
// researchProject. It is remembered so that memberWorkspace counts its project and its one open
// task. It carries the organisation name, so it is removed together with the organisation.
RecoveryWorkspace::Addition RecoveryWorkspace::addTeamProject(const QString &name)
{
    Addition addition;
    addition.project = insertProject(name, {manager}, false);
    addition.task = insertTask(addition.project, QStringLiteral("Kick-off for ") + name, 1);
    m_additions.append(addition);
    return addition;
}

// The expected member view. Team projects and open tasks include every Addition. completedTask
// appears only in completedThisWeek and personalTask only in personalOpenTasks, not in openTasks.
// knownProjects equals projects.
WorkspaceShape RecoveryWorkspace::memberWorkspace() const
{
    WorkspaceShape shape;
    shape.teamProjects = {launchProject, researchProject};
    shape.openTasks = {rankedTask, focusTask, researchTask};
    for (const Addition &addition : m_additions) {
        shape.teamProjects.insert(addition.project);
        shape.openTasks.insert(addition.task);
    }
    shape.personalProjects = {personalProject};
    shape.projects = shape.teamProjects + shape.personalProjects;
    shape.knownProjects = shape.projects;
    shape.focusTasks = {focusTask};
    shape.completedThisWeek = {completedTask};
    shape.personalOpenTasks = {personalTask};
    // The key is the upper-case task UUID and user UUID joined by "::". The same key is expected
    // both among the ranks and among the working marks.
    const QString key = UuidText::upper(rankedTask) + QStringLiteral("::") + UuidText::upper(member);
    shape.ranks = {key};
    shape.workingMarks = {key};
    return shape;
}

// Holds only the personal project and its open task; every other set stays empty.
WorkspaceShape RecoveryWorkspace::personalWorkspaceOnly() const
{
    WorkspaceShape shape;
    shape.projects = {personalProject};
    shape.knownProjects = {personalProject};
    shape.personalProjects = {personalProject};
    shape.personalOpenTasks = {personalTask};
    return shape;
}

// Posts to the auth admin users endpoint with email_confirm set, and carries the name,
// organisation and role in user_metadata. The new user's id is read from the response body and
// recorded before returning, so cleanup deletes the user even if a later constructor step fails.
QUuid RecoveryWorkspace::createPerson(const QString &name, const QString &email, const QString &role)
{
    const Json body = {{"email", email.toStdString()},
                       {"password", m_password.toStdString()},
                       {"email_confirm", true},
                       {"user_metadata",
                        {{"name", name.toStdString()},
                         {"organization_name", organization.toStdString()},
                         {"role", role.toStdString()}}}};
    HttpRequestDescription request;
    request.method = "POST";
    request.url = QUrl(DemoBackend::url().toString() + QStringLiteral("/auth/v1/admin/users"));
    request.setHeader("Content-Type", "application/json");
    request.body = QByteArray::fromStdString(body.dump());
    const auto answer =
        run(m_service->transport().sendExpectingSuccess(request, BackendTransport::Authorization::PublicKey));
    const QUuid id = idOf(Json::parse(answer.body.toStdString()));
    m_people.append(id);
    return id;
}

// Team projects get the organisation's name in organization_name; personal projects get JSON null
// there.
QUuid RecoveryWorkspace::insertProject(const QString &name, const QList<QUuid> &memberIds, bool personal)
{
    Json members = Json::array();
    for (const QUuid &id : memberIds)
        members.push_back(text(id));
    Json row = {{"name", name.toStdString()}, {"member_ids", members}, {"is_personal", personal}};
    row["organization_name"] = personal ? Json() : Json(organization.toStdString());
    return idOf(insertRow(QStringLiteral("projects"), std::move(row)));
}

// Inserts one row and asks for the inserted representation back as a single object. Callers read
// the generated id from that object.
Json RecoveryWorkspace::insertRow(const QString &table, Json row)
{
    auto insert = m_service->from(table);
    insert.insert(std::move(row)).returning(Returning::Representation).select().single();
    return run(insert.execute()).body.toJson();
}

// Patches only the tasks row whose id matches. The response is not read.
void RecoveryWorkspace::updateTask(const QUuid &task, Json patch)
{
    auto update = m_service->from(QStringLiteral("tasks"));
    update.update(std::move(patch)).eq(QStringLiteral("id"), task);
    run(update.execute());
}

QUuid RecoveryWorkspace::insertTask(const QUuid &project, const QString &title, double position)
{
    return idOf(insertRow(QStringLiteral("tasks"),
                          {{"title", title.toStdString()}, {"project_id", text(project)}, {"position", position}}));
}

// Deletes in this order: the personal project by id, then the organisation by name, then every
// person. m_people is emptied through std::exchange, so a later call deletes no user a second
// time.
void RecoveryWorkspace::removeEverything()
{
    // Each step on its own: whatever was made before a failure still goes.
    const auto attempt = [](const std::function<void()> &step) {
        try {
            step();
        } catch (...) {
        }
    };
    // personalProject is still null if construction failed before it was inserted, and this step
    // is then skipped.
    if (!personalProject.isNull()) {
        attempt([&] {
            auto projects = m_service->from(QStringLiteral("projects"));
            projects.remove().eq(QStringLiteral("id"), personalProject);
            run(projects.execute());
        });
    }
    // Its team projects, their tasks and pipeline rows go with the organisation.
    attempt([&] {
        auto organizations = m_service->from(QStringLiteral("organizations"));
        organizations.remove().eq(QStringLiteral("name"), organization);
        run(organizations.execute());
    });
    for (const QUuid &person : std::exchange(m_people, {})) {
        attempt([&] {
            HttpRequestDescription request;
            request.method = "DELETE";
            // The user's lower-case id is appended to the admin users path.
            request.url =
                QUrl(DemoBackend::url().toString() + QStringLiteral("/auth/v1/admin/users/") + UuidText::lower(person));
            run(m_service->transport().sendExpectingSuccess(request, BackendTransport::Authorization::PublicKey));
        });
    }
}
