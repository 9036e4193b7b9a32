/*
 * Builds one signed-in person for the settings tests. A backend client is pointed at the demo
 * backend and signed in with the user's password. Directory, activity-log and data-store services
 * are then built on that same client, and environment() hands all of them out together.
 */
#include "SettingsPerson.h"

#include "platform-backend/BackendTestClients.h"
#include "support/DemoBackend.h"
#include "support/QtTestApp.h"

using namespace zelvor::backend;

SettingsPerson::SettingsPerson(const ScratchOrganization &organization, const LocalBackend::User &user,
                               const QString &webApp)
    : id(ScratchOrganization::id(user)), signedIn(id)
{
    // An application object is ensured before any Qt-based client or service is constructed.
    ensureQtApp();
    const QUrl project = zelvor::testing::DemoBackend::url();
    // An empty webApp sends the web application's calls to the demo project address itself; any
    // other value sends them to that address.
    client = std::make_unique<BackendClient>(BackendClient::Endpoints{project, zelvor::testing::DemoBackend::anonKey(),
                                                                      webApp.isEmpty() ? project : QUrl(webApp)},
                                             zelvor::backend::testing::testOptions(), nullptr,
                                             std::make_shared<SystemClock>());
    // The sign-in task goes to the test runner before any store is built, so every service below
    // is created on a client that has already been asked to sign in.
    zelvor::backend::testing::run(client->auth().signInWithPassword(user.email, user.password));
    directory = std::make_unique<DirectoryStore>(*client);
    activityLog = std::make_unique<ActivityLogService>(*client);
    MacDataStoreServices services;
    // The lambda captures this and reads signedIn on every call, so a test that changes signedIn
    // later changes what the store sees.
    services.currentUserId = [this] { return signedIn; };
    store = std::make_unique<MacDataStore>(std::move(services));
    Q_UNUSED(organization);
}

MacSettingsEnvironment SettingsPerson::environment()
{
    MacSettingsEnvironment environment;
    environment.client = client.get();
    environment.directory = directory.get();
    environment.store = store.get();
    environment.activityLog = activityLog.get();
    // Both lambdas capture this, and the environment holds raw pointers into the members. The
    // returned value therefore must not outlive this person, and later edits to signedIn or epoch
    // show through it.
    environment.currentUserId = [this] { return signedIn; };
    environment.authorizationEpoch = [this] { return epoch; };
    return environment;
}
