/*
 * Creates projects through the two sidebar creation sheets and checks what the backend then
 * stores. After sign-in, the test takes the first section the shell lists. It opens each sheet
 * from that section header's context menu and types a reserved name, expecting a warning, Create
 * disabled, and the sheet still open after Return. Then it creates the project with a plain name.
 * storedRows and sectionRow read the backend back: the team project must be non-personal and
 * listed in the section's project_ids, and the personal project must be personal. cleanUp removes
 * the id from the section, then deletes activity entries and projects whose names start with
 * m_name.
 */
#include "ProjectSheetScenarios.h"

#include "AppDriver.h"
#include "ScenarioFailure.h"
#include "support/DemoBackend.h"

#include "app/ZelvorMacApp.h"
#include "platform/foundation/Json.h"
#include "ui/shell/MacShellController.h"

#include <QtTest/QTest>

namespace {

using namespace app_driver;
using zelvor::testing::DemoBackend;

using e2e::failed;

// Fetches only project_ids for the section with this id, returned as the backend's JSON array of
// rows.
Json sectionRow(const QString &sectionId)
{
    auto service = DemoBackend::service();
    auto query = service->from(QStringLiteral("sidebar_sections"));
    query.select(QStringLiteral("project_ids")).eq(QStringLiteral("id"), sectionId);
    return zelvor::testing::run(service->rest().execute(query)).body.toJson();
}

} // namespace

// Both projects created here start with this name: the team project has it exactly, and the
// personal one adds " solo". The prefix patterns in cleanUp therefore match both.
ProjectSheetScenarios::ProjectSheetScenarios(ZelvorMacApp &app, QQuickWindow *window)
    : m_app(app), m_window(window),
      m_name(QStringLiteral("E2E sheet ") + QUuid::createUuid().toString(QUuid::Id128).left(8))
{
}

ProjectSheetScenarios::~ProjectSheetScenarios()
{
    cleanUp();
}

bool ProjectSheetScenarios::handles(const QString &scenario)
{
    return scenario == u"project-sheets";
}

int ProjectSheetScenarios::run(const QString &)
{
    return scenario();
}

// Selects every project whose name matches exactly and returns the dumped JSON array. A contained
// "\"id\"" means at least one such row exists.
QString ProjectSheetScenarios::storedRows(const QString &name) const
{
    auto service = DemoBackend::service();
    auto query = service->from(QStringLiteral("projects"));
    query.select(QStringLiteral("id,is_personal,organization_name")).eq(QStringLiteral("name"), name);
    return QString::fromStdString(zelvor::testing::run(service->rest().execute(query)).body.toJson().dump());
}

bool ProjectSheetScenarios::chooseFromSectionMenu(const QString &sectionId, const QString &item)
{
    const QString name = QStringLiteral("contextMenuItem.") + item;
    QQuickItem *entry = nullptr;
    // Up to three right-clicks on the header. A header that is not shown fails at once, without
    // retrying.
    for (int attempt = 0; attempt < 3 && !entry; ++attempt) {
        QQuickItem *header = findShown(m_window, QStringLiteral("sidebar.section.") + sectionId);
        if (!header)
            return failed(QStringLiteral("the sidebar does not show the section")) == 0;
        click(m_window, header, Qt::RightButton);
        waitFor([&] { return (entry = findShown(m_window, name)) != nullptr; }, screenTimeoutMs);
    }
    if (!entry)
        return failed(QStringLiteral("the section menu did not offer ") + item) == 0;
    click(m_window, entry);
    return true;
}

bool ProjectSheetScenarios::refusesReservedName(const QString &sheet, const QString &reservedName)
{
    QQuickItem *field = nullptr;
    if (!waitFor([&] { return (field = findShown(m_window, sheet + QStringLiteral(".name"))) != nullptr; },
                 screenTimeoutMs))
        return failed(QStringLiteral("the sheet did not open: ") + sheet) == 0;
    // Sets the field's text property directly instead of typing, so the whole string arrives at
    // once, including its leading spaces or trailing newline.
    field->setProperty("text", reservedName);
    if (!waitFor([&] { return findShown(m_window, sheet + QStringLiteral(".nameWarning")) != nullptr; },
                 screenTimeoutMs))
        return failed(QStringLiteral("the reserved name was not refused in ") + sheet) == 0;
    QQuickItem *create = findShown(m_window, sheet + QStringLiteral(".create"));
    if (!create || create->isEnabled())
        return failed(QStringLiteral("Create stayed enabled for the reserved name in ") + sheet) == 0;
    // Return with the reserved name still in the field is sent last. createNamed then checks that
    // this left the sheet open.
    field->forceActiveFocus();
    QTest::keyClick(m_window, Qt::Key_Return);
    return true;
}

bool ProjectSheetScenarios::createNamed(const QString &sheet, const QString &name)
{
    // Relies on refusesReservedName having just pressed Return: if the field is gone, the sheet
    // closed on the reserved name.
    QQuickItem *field = findShown(m_window, sheet + QStringLiteral(".name"));
    if (!field)
        return failed(QStringLiteral("the sheet closed on Return with the reserved name: ") + sheet) == 0;
    field->setProperty("text", name);
    QQuickItem *create = findShown(m_window, sheet + QStringLiteral(".create"));
    // Waits for Create to enable, because the warning clears only after the field's new text is
    // checked.
    if (!create || !waitFor([create] { return create->isEnabled(); }, screenTimeoutMs))
        return failed(QStringLiteral("Create is not enabled for a plain name in ") + sheet) == 0;
    click(m_window, create);
    // The backend check uses the default wait. Only afterwards is the sheet expected to have
    // closed.
    if (!waitFor([&] { return storedRows(name).contains(u"\"id\""); }))
        return failed(QStringLiteral("the project was not created from ") + sheet) == 0;
    if (!waitFor([&] { return !findShown(m_window, sheet + QStringLiteral(".name")); }, screenTimeoutMs))
        return failed(QStringLiteral("the sheet stayed open after creating: ") + sheet) == 0;
    return true;
}

int ProjectSheetScenarios::scenario()
{
    if (!signInAs(m_window, QStringLiteral("pm")))
        return failed(QStringLiteral("could not sign in as the manager"));
    // The first of the workspace's sections: its header stands within the window's height.
    std::optional<QList<SidebarSection>> sections;
    // projectPickerSections() can return no value or an empty list until the workspace loads. Both
    // cases keep the wait going.
    if (!waitFor([&] { return (sections = m_app.shell()->projectPickerSections()) && !sections->isEmpty(); }))
        return failed(QStringLiteral("the demo workspace's sections did not load"));
    m_sectionId = sections->first().id;

    // The team project sheet refuses a name in the personal bucket's form, then creates the
    // project into the section whose menu opened it.
    if (!chooseFromSectionMenu(m_sectionId, QStringLiteral("New Project"))
        || !refusesReservedName(QStringLiteral("newProjectSheet"), QStringLiteral("  __personal__Maya"))
        || !createNamed(QStringLiteral("newProjectSheet"), m_name))
        return 1;
    const QString team = storedRows(m_name);
    if (!team.contains(u"\"is_personal\":false") || !team.contains(u"Harborview Studio"))
        return failed(QStringLiteral("the team project was not stored as a project of the organisation: ") + team);
    // Takes the id of the first row with this name; the random suffix in m_name makes only one
    // such row expected.
    const QString teamId = QString::fromStdString(Json::parse(team.toStdString()).at(0).at("id").get<std::string>());
    // Compares the section's dumped project_ids as text with the id in the backend's own spelling.
    // cleanUp, by contrast, compares ignoring case.
    if (!waitFor([&] { return QString::fromStdString(sectionRow(m_sectionId).dump()).contains(teamId); }))
        return failed(QStringLiteral("the team project did not join the section whose menu created it"));

    // The personal project sheet refuses exactly the reserved name, in any case and spacing.
    const QString personal = m_name + QStringLiteral(" solo");
    if (!chooseFromSectionMenu(m_sectionId, QStringLiteral("New Personal Project"))
        || !refusesReservedName(QStringLiteral("personalProjectSheet"), QStringLiteral(" __PERSONAL__\n"))
        || !createNamed(QStringLiteral("personalProjectSheet"), personal))
        return 1;
    if (!storedRows(personal).contains(u"\"is_personal\":true"))
        return failed(QStringLiteral("the personal project was not stored as personal"));
    settleBeforeQuit();
    return 0;
}

void ProjectSheetScenarios::cleanUp()
{
    auto service = DemoBackend::service();
    // The section gives back the id the creation added to it.
    if (!m_sectionId.isEmpty()) {
        // The section step runs only when scenario() got as far as choosing a section and the team
        // project exists. Otherwise only the prefix deletions below run.
        const Json rows = sectionRow(m_sectionId);
        const QString created = storedRows(m_name);
        if (rows.is_array() && !rows.empty() && created.contains(u"\"id\"")) {
            const std::string id = Json::parse(created.toStdString()).at(0).at("id").get<std::string>();
            Json kept = Json::array();
            // Rebuilds project_ids without the created id, comparing ignoring case, and keeps
            // every other entry in its order. The whole list is then written back in one update.
            for (const Json &listed : rows.at(0).at("project_ids")) {
                if (QString::fromStdString(listed.get<std::string>())
                        .compare(QString::fromStdString(id), Qt::CaseInsensitive)
                    != 0)
                    kept.push_back(listed);
            }
            zelvor::testing::run(service->from(QStringLiteral("sidebar_sections"))
                                     .update(Json{{"project_ids", kept}})
                                     .eq(QStringLiteral("id"), m_sectionId)
                                     .execute());
        }
    }
    // Activity entries are matched by target_name with the same prefix pattern as the projects, so
    // the entries for both created projects go. They are deleted before the projects themselves.
    zelvor::testing::run(service->from(QStringLiteral("activity_log"))
                             .remove()
                             .like(QStringLiteral("target_name"), m_name + u'*')
                             .execute());
    zelvor::testing::run(
        service->from(QStringLiteral("projects")).remove().like(QStringLiteral("name"), m_name + u'*').execute());
}
