// The Settings window's tabs: the window's tab view for a manager whose organisation has 40
// people and 60 projects (a tenth archived), made in an offscreen window on one tab and timed
// from its making to the first frame that shows that tab. Prints the median and the slowest of
// each tab against the target of 100 ms. The directory answers from memory and the backend
// address is one nothing listens on, so what is timed is the window's own work.

#include "support/MacDataStoreTestPeer.h"

#include "design/QmlEngineServices.h"
#include "design/ZelvorQmlModule.h"
#include "platform/backend/BackendClient.h"
#include "platform/foundation/SystemClock.h"
#include "platform/foundation/UuidText.h"
#include "services/directory/DirectoryStore.h"
#include "store/MacDataStore.h"
#include "ui/settings/MacSettingsPageFactory.h"

#include <QtCore/QElapsedTimer>
#include <QtCore/QTimeZone>
#include <QtGui/QGuiApplication>
#include <QtQml/QQmlComponent>
#include <QtQml/QQmlEngine>
#include <QtQuick/QQuickItem>
#include <QtQuick/QQuickWindow>

#include <QCoro/QCoroTask>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <stdexcept>
#include <vector>

namespace {

constexpr double targetMs = 100;
// Rounds per tab; with 15 samples the median is the eighth smallest.
constexpr int rounds = 15;
constexpr int memberCount = 40;
constexpr int projectCount = 60;
const QString organization = QStringLiteral("Bench Studio");

// The tab view at a fixed size that matches the window it is put in.
const char *tabsSource = R"(
import QtQuick
import Zelvor
MacSettingsTabsView {
    width: 828
    height: 736
}
)";

Profile person(int n, Profile::Role role)
{
    Profile profile;
    profile.id = QUuid::createUuid();
    profile.name = QStringLiteral("Person %1").arg(n);
    profile.email = QStringLiteral("person%1@bench.example").arg(n);
    profile.role = role;
    profile.status = Profile::Status::active;
    profile.organizationName = organization;
    // Every person gets the system's time zone, so this field is the same throughout.
    profile.timezone = QString::fromUtf8(QTimeZone::systemTimeZoneId());
    return profile;
}

// The organisation's people from memory: the manager first.
class BenchProfiles final : public DirectoryProfileSource {
public:
    explicit BenchProfiles(QList<Profile> people) : m_people(std::move(people)) { }

    // Searches the people in memory one by one; an unknown id ends the task with an exception.
    QCoro::Task<Profile> fetchProfile(QUuid id) override
    {
        for (const Profile &profile : m_people) {
            if (profile.id == id)
                co_return profile;
        }
        throw std::runtime_error("no such profile");
    }
    // Returns all people whatever ids are asked for.
    QCoro::Task<QList<Profile>> fetchProfiles(QList<QUuid>) override { co_return m_people; }
    QCoro::Task<QList<Profile>> fetchOrganizationMembers(QString) override { co_return m_people; }
    // Only the first person, the manager, is reported as a project manager.
    QCoro::Task<QList<Profile>> fetchProjectManagers(QList<QString>) override { co_return {m_people.first()}; }
    // Leaves the time zone as it was and hands back the stored profile.
    QCoro::Task<Profile> updateTimezone(QUuid id, QString) override { co_return co_await fetchProfile(id); }

private:
    QList<Profile> m_people;
};

class BenchSettingsFactory final : public MacSettingsPageFactory {
public:
    explicit BenchSettingsFactory(MacSettingsEnvironment environment) : m_environment(std::move(environment)) { }
    // Hands every page a copy of the same environment.
    MacSettingsEnvironment settingsEnvironment() override { return m_environment; }

private:
    MacSettingsEnvironment m_environment;
};

QList<Project> projectsOf(const QList<Profile> &people)
{
    QList<Project> projects;
    for (int n = 0; n < projectCount; ++n) {
        Project project;
        project.id = QUuid::createUuid();
        project.name = QStringLiteral("Project %1").arg(n);
        project.icon = QStringLiteral("🚀");
        project.color = QStringLiteral("bg-blue-500");
        project.organizationName = organization;
        // Projects 0, 10, …, 50 are archived: 6 of 60.
        project.isArchived = n % 10 == 0;
        QList<QUuid> members;
        for (int m = 0; m < 6; ++m)
            members.append(people[(n + m) % people.size()].id);
        project.memberIds = members;
        projects.append(project);
    }
    return projects;
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    // The middle element after sorting; needs at least one value.
    return values[values.size() / 2];
}

} // namespace

int main(int argc, char **argv)
{
    // An offscreen platform unless one is set, so the bench can run without a display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);

    QList<Profile> people{person(0, Profile::Role::pm)};
    for (int n = 1; n < memberCount; ++n)
        people.append(person(n, n % 8 == 0 ? Profile::Role::pm : Profile::Role::member));
    const QUuid user = people.first().id;

    // An address nothing listens on: the pages' own loads fail fast and change nothing timed.
    zelvor::backend::BackendClient client({QUrl(QStringLiteral("http://127.0.0.1:9")), "bench", {}}, {}, nullptr,
                                          std::make_shared<SystemClock>());
    DirectoryStore::Services services;
    services.profiles = std::make_unique<BenchProfiles>(people);
    DirectoryStore directory(client, std::move(services));
    // Both directory loads finish before anything is timed, so the pages read them from memory.
    QCoro::waitFor(directory.loadCurrentUser(user));
    QCoro::waitFor(directory.loadOrganizationMembers(organization, true));

    MacDataStore store;
    MacDataStoreTestPeer::makeReady(store, user);
    MacWorkspaceState &state = MacDataStoreTestPeer::state(store);
    state.orgName = organization;
    state.projects = projectsOf(people);
    state.checkInsEnabled = true;
    state.feedsReady = true;

    MacSettingsEnvironment environment;
    environment.client = &client;
    environment.directory = &directory;
    environment.store = &store;
    environment.currentUserId = [user] { return std::optional(user); };
    // A constant epoch, the same on every read.
    environment.authorizationEpoch = [] { return quint64(0); };
    BenchSettingsFactory factory(environment);

    QQmlEngine engine;
    zelvor_qml_module::prepareEngine(engine);
    QmlEngineServices::provide<MacSettingsPageFactory>(engine, factory);
    QQmlComponent component(&engine);
    component.setData(tabsSource, QUrl());
    // The identity the tab view is created with: the user's id in upper case with a "#medium"
    // suffix.
    const QString identity = UuidText::upper(user) + QStringLiteral("#medium");

    bool allWithin = true;
    for (const char *tab : {"profile", "notifications", "team", "workspace"}) {
        std::vector<double> frames;
        for (int round = 0; round < rounds; ++round) {
            // A fresh window each round, so nothing drawn in an earlier round is reused.
            QQuickWindow window;
            window.resize(828, 736);
            QElapsedTimer timer;
            // Started before the component is created, so the time covers creating the tabs,
            // choosing the tab and rendering.
            timer.start();
            std::unique_ptr<QObject> root(
                component.createWithInitialProperties({{QStringLiteral("identity"), identity}}));
            auto *item = qobject_cast<QQuickItem *>(root.get());
            auto *tabs = item ? qvariant_cast<QObject *>(item->property("tabs")) : nullptr;
            // Without tabs, or when the view does not treat the user as a manager, the bench stops
            // with code 1.
            if (!tabs || !tabs->property("isManager").toBool()) {
                std::fprintf(stderr, "the tabs did not open for a manager: %s\n", qPrintable(component.errorString()));
                return 1;
            }
            tabs->setProperty("selection", QString::fromLatin1(tab));
            item->setParentItem(window.contentItem());
            // Grabbing the window renders a frame synchronously; a null image means the tab was
            // never drawn.
            if (window.grabWindow().isNull()) {
                std::fprintf(stderr, "the %s tab did not render\n", tab);
                return 1;
            }
            frames.push_back(double(timer.nsecsElapsed()) / 1e6);
        }
        // The first round also compiles the tab's views; later ones reuse them, as a window
        // opened again does.
        const double slowest = *std::max_element(frames.begin(), frames.end());
        // Only the slowest round is checked against the target. The return value does not depend
        // on it; it only changes the printed verdict.
        allWithin = allWithin && slowest <= targetMs;
        std::printf("settings window to first frame, %-13s first %6.1f ms, median %6.1f ms, slowest %6.1f ms "
                    "(target <= %.0f ms) %s\n",
                    tab, frames.front(), median(frames), slowest, targetMs, slowest <= targetMs ? "ok" : "over target");
    }
    std::printf("settings window to first frame: %s\n", allWithin ? "every tab within target" : "over target");
    return 0;
}
