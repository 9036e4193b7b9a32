/*
 * Assembles the application's controllers over shared singleton services, opens its main Qt Quick
 * window, and hands the pieces to QML as properties of one singleton. start() builds Parts, whose
 * fields are constructed in declaration order so each can take references to those declared above
 * it. It then queues any command-line selection, awaits the workspace cache's load from disk, and
 * opens the window; only after that does it finish launching and start update checks. A
 * file-static pointer records the first ZelvorMacApp made, and any instance without its own Parts
 * reads that one's. The destructor removes the window and engine before Parts goes.
 */
#include "app/qml/ZelvorMacApp.h"

#include "Theme.h"
#include "app/AppBuildConstants.h"
#include "app/AuthServiceSessionAuth.h"
#include "app/MacAppUpdateChecker.h"
#include "app/MacApplicationDelegate.h"
#include "app/MacCommands.h"
#include "app/MacProjectsSidebarBridge.h"
#include "app/MacRootController.h"
#include "app/MacScrollMemory.h"
#include "app/MacServicesProvider.h"
#include "app/MacSession.h"
#include "app/MacSessionShellBridge.h"
#include "app/MacWhatsNewState.h"
#include "app/MacWorkspaceAssembly.h"
#include "app/MacWorkspaceOverview.h"
#include "app/MacWorkspaceShellBridge.h"
#include "app/PushActivationRouting.h"
#include "app/PushServiceRegistration.h"
#include "app/qml/MacScrollOffsetRestorer.h"
#include "app/qml/QuickMainWindow.h"
#include "mac/shell/MacShellController.h"
#include "mac/shell/MacSidebarMemory.h"
#include "mac/shell/MacSignInForm.h"
#include "platform/backend/AuthClient.h"
#include "platform/foundation/SystemClock.h"
#include "platform/instance/InstanceRequestHandler.h"
#include "platform/instance/SessionBusEntry.h"
#include "platform/instance/SingleInstanceServer.h"
#include "platform/settings/UserDefaults.h"
#include "platform/update/FeedUpdater.h"
#include "services/directory/DirectoryStore.h"
#include "services/session/AuthService.h"
#include "services/session/MacActivityRealtimeService.h"
#include "services/session/PushNotificationService.h"
#include "services/session/SupabaseService.h"
#include "services/session/TasksRealtimeService.h"
#include "store/MacDataCache.h"
#include "store/MacDayClock.h"
#include "store/MacStoreSync.h"
#include "viewmodels/projects/ProjectsViewModel.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QPointer>
#include <QtGui/QDesktopServices>
#include <QtGui/QGuiApplication>
#include <QtNetwork/QNetworkAccessManager>
#include <QtQml/QQmlApplicationEngine>
#include <QtQuick/QQuickWindow>

namespace {

// The first ZelvorMacApp constructed. Being a QPointer, it reads null once that object is
// destroyed, so a later constructor can take its place.
QPointer<ZelvorMacApp> &instance()
{
    static QPointer<ZelvorMacApp> app;
    return app;
}

// The defaults key whose string interfaceSize() returns; a change to it, and to no other key,
// re-emits interfaceSizeChanged.
constexpr auto interfaceSizeKey = "zelvor.macInterfaceSize";

// The root view of the main window, in the application's QML module.
const QUrl mainWindowUrl(QStringLiteral("qrc:/Zelvor/MacMainWindow.qml"));

// Only http and https URLs reach the desktop; any other scheme, an empty one included, is ignored
// without notice.
void openWebUrl(const QUrl &url)
{
    if (url.scheme() == u"https" || url.scheme() == u"http")
        QDesktopServices::openUrl(url);
}

} // namespace

// Everything the application owns, made in the order the fields are declared.
class ZelvorMacApp::Parts final : public zelvor::instance::InstanceRequestHandler {
public:
    // Members initialize in declaration order, not in this list's order. root needs workspace and
    // scrollMemory declared above it. sidebarProjects, absent here, is default-constructed before
    // shellProjects uses it.
    explicit Parts(ZelvorMacApp &app)
        : m_app(app), auth(AuthService::shared()), activations(PushNotificationService::shared()),
          session(auth, activations), themeFollowsPreferences(followStoredPreferences()),
          scrollMemory([] { return Theme::shared().interfaceScale(); }), workspace(workspaceParts()),
          updater(updaterConfiguration(), network, zelvor::settings::UserDefaults::standard(), SystemClock::shared()),
          updates(updater, zelvor::settings::UserDefaults::standard(), QCoreApplication::applicationVersion(),
                  &openWebUrl),
          commands(session, &updates, SupabaseService::webAppBaseURL(), &openWebUrl),
          root(session, auth, workspace, scrollMemory), whatsNew(zelvor::settings::UserDefaults::standard()),
          signInForm(SupabaseService::shared().client()), overview(workspace.store()),
          shellSession(session, activations), shellWorkspace(workspace.store(), workspace.sync().notificationTasks(),
                                                             DirectoryStore::shared(), MacDayClock::shared()),
          shellProjects(sidebarProjects, workspace.store()), shell(shellParts()),
          pushRegistration(PushNotificationService::shared()), delegate(delegateServices()), instanceServer(*this),
          sessionBus(*this)
    {
        services.attach(&session);
        // The stored session resolves now; the authentication state follows from it.
        SupabaseService::shared().client().auth().start();
        // Pushes the current user to the overview and the shell. It runs once now and again on
        // each root state change, so both follow sign-in and sign-out.
        const auto showUser = [this] {
            overview.setUser(auth.currentUserId());
            shell.setUser(root.shellUserId());
        };
        // The context is overview, so the connection ends when overview is destroyed.
        QObject::connect(&root, &MacRootController::stateChanged, &overview, showUser);
        showUser();
        // The context is the application object, so the connection lasts as long as it does.
        QObject::connect(&zelvor::settings::UserDefaults::standard(), &zelvor::settings::UserDefaults::changed, &m_app,
                         [this](const QString &key) {
                             if (key == QLatin1String(interfaceSizeKey))
                                 emit m_app.interfaceSizeChanged();
                         });
        // The restorer keeps a plain pointer, which stays valid only while Parts lives.
        MacScrollOffsetRestorer::setMemory(&scrollMemory);
        // A user-started check's result and error reach the update checker for display.
        QObject::connect(&updater, &zelvor::update::FeedUpdater::userCheckFinished, &updates,
                         [this](const zelvor::update::FeedUpdater::UserCheckOutcome &outcome) {
                             updates.showUserCheckOutcome(outcome.update, outcome.error);
                         });
    }

    // Returns true only so the theme call can run from the initializer list, at
    // themeFollowsPreferences' position: after session and before scrollMemory, workspace and the
    // views' controllers.
    static bool followStoredPreferences()
    {
        Theme::shared().followStoredPreferences(zelvor::settings::UserDefaults::standard());
        return true;
    }

    // A later launch's request to show the app raises the main window.
    void activate() override { session.bringMainWindowForward(); }
    std::optional<QString> addSelection(const QString &text) override { return services.handleSelection(text); }

    // Called while workspace is being initialized. Its last lambda captures this and clears
    // scrollMemory, which is declared before workspace and so already exists.
    MacWorkspaceAssembly::Parts workspaceParts()
    {
        return MacWorkspaceAssembly::Parts{
            SupabaseService::shared().client(),
            DirectoryStore::shared(),
            TasksRealtimeService::shared(),
            MacActivityRealtimeService::shared(),
            MacDataCache::shared(),
            [] { return AuthService::shared().currentUserId(); },
            [] { return MacDayClock::shared().offset(); },
            [this] { scrollMemory.clear(); },
        };
    }

    // Trailing slashes are stripped one by one, so a base ending in "//" loses both before the
    // shell gets it.
    MacShellController::Parts shellParts()
    {
        QString webAppBaseUrl = SupabaseService::webAppBaseURL().toString();
        while (webAppBaseUrl.endsWith(u'/'))
            webAppBaseUrl.chop(1);
        return MacShellController::Parts{shellSession, shellWorkspace, shellProjects, MacSidebarMemory::shared(),
                                         webAppBaseUrl};
    }

    // The installed version read here is the one the ZelvorMacApp constructor set, since Parts is
    // built only in start().
    static zelvor::update::FeedUpdater::Configuration updaterConfiguration()
    {
        zelvor::update::FeedUpdater::Configuration configuration;
        configuration.feedUrl = QUrl(QString::fromUtf8(zelvor::app::build::updateFeedUrl));
        configuration.publicKeyBase64 = QByteArray(zelvor::app::build::updatePublicKey);
        configuration.installedVersion = QCoreApplication::applicationVersion();
        return configuration;
    }

    // The lambda dereferences instanceServer and sessionBus, which are declared after delegate, so
    // it must not run while delegate is being constructed.
    MacApplicationDelegate::Services delegateServices()
    {
        return MacApplicationDelegate::Services{
            pushRegistration,
            updates,
            SystemClock::shared(),
            [this] {
                // Both entries are tried every time; neither result cuts the other short.
                const bool listening = instanceServer.listen();
                const bool onBus = sessionBus.registerOnSessionBus();
                // True when at least one entry is open.
                return listening || onBus;
            },
            [] { MacDayClock::shared().applicationDidBecomeActive(); },
        };
    }

    ZelvorMacApp &m_app;
    AuthServiceSessionAuth auth;
    PushActivationRouting activations;
    MacSession session;
    // The stored appearance applies, and the interface scale is set, before any view lays out.
    bool themeFollowsPreferences;
    MacServicesProvider services;
    MacScrollMemory scrollMemory;
    MacWorkspaceAssembly workspace;
    QNetworkAccessManager network;
    zelvor::update::FeedUpdater updater;
    MacAppUpdateChecker updates;
    MacCommands commands;
    MacRootController root;
    MacWhatsNewState whatsNew;
    MacSignInForm signInForm;
    MacWorkspaceOverview overview;
    MacSessionShellBridge shellSession;
    MacWorkspaceShellBridge shellWorkspace;
    ProjectsViewModel sidebarProjects;
    MacProjectsSidebarBridge shellProjects;
    MacShellController shell;
    PushServiceRegistration pushRegistration;
    MacApplicationDelegate delegate;
    zelvor::instance::SingleInstanceServer instanceServer;
    zelvor::instance::SessionBusEntry sessionBus;
    // Owns the QML objects, the window among them; the destructor resets mainWindow first, then
    // this.
    std::unique_ptr<QQmlApplicationEngine> engine;
    std::unique_ptr<QuickMainWindow> mainWindow;
};

// Only the first instance becomes the shared one; later ones leave it unchanged while it lives.
ZelvorMacApp::ZelvorMacApp(QObject *parent) : QObject(parent)
{
    // The application's instance is the first one; QML is handed that one.
    if (!instance())
        instance() = this;
    QCoreApplication::setApplicationVersion(QString::fromLatin1(zelvor::app::build::version));
}

// An instance that never ran start() has no Parts and nothing to tear down.
ZelvorMacApp::~ZelvorMacApp()
{
    if (!m_parts)
        return;
    // The session drops its pointer before the wrapper it points to is freed.
    if (m_parts->mainWindow)
        m_parts->session.registerMainWindow(nullptr);
    // The views go first, while everything they bind to still exists.
    m_parts->mainWindow.reset();
    // After this body, m_parts is destroyed with the object, taking the controllers in reverse
    // declaration order.
    m_parts->engine.reset();
}

// Returns this instance's Parts, else the first instance's, else null. The getters then return
// null rather than dereference.
ZelvorMacApp::Parts *ZelvorMacApp::parts() const
{
    // An instance QML made for itself answers with the application's parts.
    if (m_parts)
        return m_parts.get();
    ZelvorMacApp *application = instance();
    return application && application != this ? application->m_parts.get() : nullptr;
}

// Every engine gets the first instance, whatever engine asks; the engine argument is not used.
ZelvorMacApp *ZelvorMacApp::create(QQmlEngine *, QJSEngine *)
{
    ZelvorMacApp *app = instance();
    // The application keeps it; QML only borrows it.
    QQmlEngine::setObjectOwnership(app, QQmlEngine::CppOwnership);
    return app;
}

QCoro::Task<bool> ZelvorMacApp::start(std::optional<QString> selection)
{
    // The guard shows whether this object was destroyed while the coroutine was suspended.
    const QPointer<ZelvorMacApp> self(this);
    m_parts = std::make_unique<Parts>(*this);
    // The selection is queued before the store is hydrated or any window exists.
    if (selection)
        m_parts->services.handleSelection(*selection);
    // The store shows the saved workspace before the root view first asks for it.
    co_await m_parts->workspace.hydrateFromDisk();
    // Without this check, code after the await would use a freed object.
    if (!self)
        co_return false;
    openMainWindow();
    // A window that failed to load ends the launch with false.
    if (!m_parts->mainWindow)
        co_return false;
    // Launch finishing runs only once a main window exists.
    m_parts->delegate.applicationDidFinishLaunching();
    connect(qGuiApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
        if (state == Qt::ApplicationActive)
            m_parts->delegate.applicationDidBecomeActive();
    });
    // Update checks start last, after the window and the delegate.
    m_parts->updates.start();
    co_return true;
}

void ZelvorMacApp::openMainWindow()
{
    // The window is reused only while the wrapper's QQuickWindow still exists; its QPointer turns
    // null once the engine deletes the window.
    if (m_parts->mainWindow && m_parts->mainWindow->window()) {
        m_parts->mainWindow->makeKeyAndOrderFront();
        m_parts->session.registerMainWindow(m_parts->mainWindow.get());
        return;
    }
    // Assigning a new engine destroys any previous one together with its QML objects.
    m_parts->engine = std::make_unique<QQmlApplicationEngine>();
    m_parts->engine->load(mainWindowUrl);
    const QList<QObject *> roots = m_parts->engine->rootObjects();
    auto *window = roots.isEmpty() ? nullptr : qobject_cast<QQuickWindow *>(roots.first());
    // When the load fails or the first root is not a QQuickWindow, no wrapper is made; start()
    // then reports failure.
    if (!window)
        return;
    m_parts->mainWindow = std::make_unique<QuickMainWindow>(*window);
    emit mainWindowChanged();
    QPointer<QQuickWindow> watched(window);
    // The captured QPointer keeps a destroyed window from being read.
    connect(window, &QQuickWindow::activeChanged, this, [this, watched] {
        if (watched && watched->isActive())
            m_parts->root.windowBecameActive();
    });
    // A closed window leaves the session, which releases what it held for it; shown again, it
    // registers again.
    connect(window, &QWindow::visibleChanged, this, [this](bool visible) {
        m_parts->session.registerMainWindow(visible ? m_parts->mainWindow.get() : nullptr);
    });
    // Registered straight away, since the window is already shown and no visibility change has
    // fired yet.
    m_parts->session.registerMainWindow(m_parts->mainWindow.get());
    // The callback reopens or raises the window through this same method.
    m_parts->root.contentAppeared([this] { openMainWindow(); });
}

MacSession *ZelvorMacApp::session() const
{
    return parts() ? &parts()->session : nullptr;
}

MacCommands *ZelvorMacApp::commands() const
{
    return parts() ? &parts()->commands : nullptr;
}

MacRootController *ZelvorMacApp::root() const
{
    return parts() ? &parts()->root : nullptr;
}

MacAppUpdateChecker *ZelvorMacApp::updates() const
{
    return parts() ? &parts()->updates : nullptr;
}

MacScrollMemory *ZelvorMacApp::scrollMemory() const
{
    return parts() ? &parts()->scrollMemory : nullptr;
}

MacWhatsNewState *ZelvorMacApp::whatsNew() const
{
    return parts() ? &parts()->whatsNew : nullptr;
}

MacSignInForm *ZelvorMacApp::signInForm() const
{
    return parts() ? &parts()->signInForm : nullptr;
}

MacShellController *ZelvorMacApp::shell() const
{
    return parts() ? &parts()->shell : nullptr;
}

MacWorkspaceOverview *ZelvorMacApp::workspaceOverview() const
{
    return parts() ? &parts()->overview : nullptr;
}

QString ZelvorMacApp::interfaceSize() const
{
    // Falls back to "medium" when no string is stored under the key.
    return zelvor::settings::UserDefaults::standard()
        .string(QString::fromLatin1(interfaceSizeKey))
        .value_or(QStringLiteral("medium"));
}

QuickMainWindow *ZelvorMacApp::mainWindow() const
{
    return parts() ? parts()->mainWindow.get() : nullptr;
}

QString ZelvorMacApp::version() const
{
    return QCoreApplication::applicationVersion();
}
