#include "app/ZelvorMacApp.h"

#include "app/AppBuildConstants.h"
#include "app/AppServices.h"
#include "app/AppWorkspaceLifecycle.h"
#include "app/AuthServiceSessionAuth.h"
#include "app/MacAppLaunch.h"
#include "app/MacAppLaunchSteps.h"
#include "app/MacAppUpdateChecker.h"
#include "app/MacApplicationDelegate.h"
#include "app/MacCommands.h"
#include "app/MacProjectsCreatorBridge.h"
#include "app/MacProjectsSidebarBridge.h"
#include "app/MacRootController.h"
#include "app/MacServicesProvider.h"
#include "app/MacSession.h"
#include "app/MacSessionSettingsBridge.h"
#include "app/MacSessionShellBridge.h"
#include "app/MacTaskCommandItems.h"
#include "app/MacWorkspaceOverview.h"
#include "app/MacWorkspaceShellBridge.h"
#include "app/PushActivationRouting.h"
#include "app/PushServiceRegistration.h"
#include "app/QuickMainWindow.h"
#include "design/QmlEngineServices.h"
#include "design/ZelvorQmlModule.h"
#include "platform/async/RunToEnd.h"
#include "platform/async/SharedTask.h"
#include "platform/backend/AuthClient.h"
#include "platform/instance/InstanceRequestHandler.h"
#include "platform/instance/SessionBusEntry.h"
#include "platform/instance/SingleInstanceServer.h"
#include "platform/logging/StartupStages.h"
#include "platform/settings/UserDefaults.h"
#include "platform/update/FeedUpdater.h"
#include "services/session/SupabaseService.h"
#include "store/MacStoreSync.h"
#include "ui/scroll/MacScrollMemory.h"
#include "ui/shell/MacShellController.h"
#include "ui/shell/MacSignInForm.h"
#include "ui/whatsnew/MacWhatsNewState.h"
#include "viewmodels/projects/ProjectsViewModel.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QEventLoop>
#include <QtCore/QPointer>
#include <QtCore/QTimer>
#include <QtGui/QDesktopServices>
#include <QtGui/QGuiApplication>
#include <QtNetwork/QNetworkAccessManager>
#include <QtQml/QQmlApplicationEngine>
#include <QtQml/QQmlComponent>
#include <QtQuick/QQuickWindow>

#include <utility>

// The module's type registration, generated with it. Nothing calls it by name, so a static build
// would leave it out unless something refers to it.
void qml_register_types_Zelvor();

namespace {

constexpr auto interfaceSizeKey = "zelvor.macInterfaceSize";

// How long quitting waits for the workspace cache to reach the disk; a keychain that never
// answers must not keep the process alive.
constexpr std::chrono::milliseconds quitWaitLimit{5000};
constexpr std::chrono::milliseconds quitPollInterval{20};
// How long the launch's first window may take to draw before the workspace's network work starts
// anyway: a window that is never exposed (on another desktop, behind a locked screen) draws no
// frame, and its workspace must still come live.
constexpr std::chrono::milliseconds firstFrameWaitLimit{5000};

// The root view of the main window, in the application's QML module.
const QUrl mainWindowUrl(QStringLiteral("qrc:/Zelvor/MacMainWindow.qml"));

void openWebUrl(const QUrl &url)
{
    if (url.scheme() == u"https" || url.scheme() == u"http")
        QDesktopServices::openUrl(url);
}

} // namespace

// The application's controllers and windows over its services, made in the order the fields are
// declared.
class ZelvorMacApp::Parts final : public zelvor::instance::InstanceRequestHandler, public MacAppLaunchSteps {
public:
    Parts(ZelvorMacApp &app, AppServices &services)
        : m_app(app), m_services(services), auth(services.auth), activations(services.push), session(auth, activations),
          scrollMemory(services.scrollMemory), workspace(services.workspace),
          updater(updaterConfiguration(), network, services.defaults, services.clock),
          updates(updater, services.defaults, QCoreApplication::applicationVersion(), &openWebUrl),
          commands(session, &updates, SupabaseService::webAppBaseURL(), &openWebUrl), taskCommandItems(session),
          whatsNew(services.defaults), signInForm(services.backend.client()), overview(services.store),
          shellSession(session, activations), settingsSession(session),
          shellWorkspace(services.store, services.storeSync.notificationTasks(), services.directory, services.dayClock),
          sidebarProjects(services.taskPageEnvironment()),
          shellProjects(sidebarProjects, services.store, services.workspace.networkHold()),
          projectCreator(sidebarProjects), shell(shellParts()), pushRegistration(services.push),
          delegate(delegateServices()), instanceServer(*this), sessionBus(*this)
    {
        // Held from here, not only from the window's opening: the stored session resolves while
        // the first window is made, and the push service's sign-in that follows from it must wait
        // for that window's first frame.
        services.workspace.networkHold().hold();
        // The stored session resolves now; the authentication state follows from it.
        services.backend.client().auth().start();
        services.settingsPages.attachSession(&settingsSession);
        overview.setUser(auth.currentUserId());
        QObject::connect(&services.defaults, &zelvor::settings::UserDefaults::changed, &m_app,
                         [this](const QString &key) {
                             if (key == QLatin1String(interfaceSizeKey))
                                 emit m_app.interfaceSizeChanged();
                         });
        QObject::connect(&updater, &zelvor::update::FeedUpdater::userCheckFinished, &updates,
                         [this](const zelvor::update::FeedUpdater::UserCheckOutcome &outcome) {
                             updates.showUserCheckOutcome(outcome.update, outcome.error);
                         });
    }

    void attachServicesProvider() override { services.attach(&session); }
    void openInstanceEntries() override
    {
        const bool listening = instanceServer.listen();
        const bool onBus = sessionBus.registerOnSessionBus();
        instanceEntriesOpen = listening || onBus;
    }
    void applyStoredAppearanceAndScale() override { m_services.theme.followStoredPreferences(m_services.defaults); }
    void queueSelection(const QString &text) override { services.handleSelection(text); }
    QCoro::Task<> hydrateStoreFromDisk() override { return workspace.hydrateFromDisk(); }
    void prepareMainWindow() override { m_app.prepareMainWindow(); }
    bool openMainWindow() override
    {
        m_app.openMainWindow();
        return mainWindow != nullptr;
    }
    // The root view's controller is made with the first window, after the store was hydrated: a
    // stored session that resolved meanwhile starts the workspace only now, so the first load
    // finds the saved workspace in place instead of claiming an empty store.
    void makeRootController()
    {
        if (root)
            return;
        root = std::make_unique<MacRootController>(session, auth, workspace, scrollMemory);
        const auto showUser = [this] {
            overview.setUser(auth.currentUserId());
            shell.setUser(root->shellUserId());
        };
        QObject::connect(root.get(), &MacRootController::stateChanged, &overview, showUser);
        showUser();
    }

    void finishLaunching() override { delegate.applicationDidFinishLaunching(); }
    void startUpdateChecks() override { updates.start(); }

    void activate() override { session.bringMainWindowForward(); }
    std::optional<QString> addSelection(const QString &text) override { return services.handleSelection(text); }

    MacShellController::Parts shellParts()
    {
        QString webAppBaseUrl = SupabaseService::webAppBaseURL().toString();
        while (webAppBaseUrl.endsWith(u'/'))
            webAppBaseUrl.chop(1);
        return MacShellController::Parts{shellSession, shellWorkspace, shellProjects, m_services.sidebarMemory,
                                         webAppBaseUrl};
    }

    static zelvor::update::FeedUpdater::Configuration updaterConfiguration()
    {
        zelvor::update::FeedUpdater::Configuration configuration;
        configuration.feedUrl = QUrl(QString::fromUtf8(zelvor::app::build::updateFeedUrl));
        configuration.publicKeyBase64 = QByteArray(zelvor::app::build::updatePublicKey);
        configuration.installedVersion = QCoreApplication::applicationVersion();
        return configuration;
    }

    MacApplicationDelegate::Services delegateServices()
    {
        return MacApplicationDelegate::Services{
            pushRegistration,
            updates,
            m_services.workspace.networkHold(),
            m_services.clock,
            [this] { return instanceEntriesOpen; },
            [this] { m_services.dayClock.applicationDidBecomeActive(); },
        };
    }

    ZelvorMacApp &m_app;
    AppServices &m_services;
    AuthServiceSessionAuth auth;
    PushActivationRouting activations;
    MacSession session;
    MacServicesProvider services;
    MacScrollMemory &scrollMemory;
    AppWorkspaceLifecycle &workspace;
    QNetworkAccessManager network;
    zelvor::update::FeedUpdater updater;
    MacAppUpdateChecker updates;
    MacCommands commands;
    MacTaskCommandItems taskCommandItems;
    std::unique_ptr<MacRootController> root;
    MacWhatsNewState whatsNew;
    MacSignInForm signInForm;
    MacWorkspaceOverview overview;
    MacSessionShellBridge shellSession;
    MacSessionSettingsBridge settingsSession;
    MacWorkspaceShellBridge shellWorkspace;
    ProjectsViewModel sidebarProjects;
    MacProjectsSidebarBridge shellProjects;
    MacProjectsCreatorBridge projectCreator;
    MacShellController shell;
    PushServiceRegistration pushRegistration;
    MacApplicationDelegate delegate;
    zelvor::instance::SingleInstanceServer instanceServer;
    zelvor::instance::SessionBusEntry sessionBus;
    bool instanceEntriesOpen = false;
    std::unique_ptr<QQmlApplicationEngine> engine;
    std::unique_ptr<QuickMainWindow> mainWindow;
    // The engine the main window's views load in before the window opens.
    std::unique_ptr<QQmlApplicationEngine> preparedEngine;
};

ZelvorMacApp::ZelvorMacApp(QObject *parent) : QObject(parent)
{
    QCoreApplication::setApplicationVersion(QString::fromLatin1(zelvor::app::build::version));
}

ZelvorMacApp::~ZelvorMacApp()
{
    if (!m_parts)
        return;
    if (m_parts->mainWindow)
        m_parts->session.registerMainWindow(nullptr);
    // The views go first, while everything they bind to still exists.
    m_parts->mainWindow.reset();
    m_parts->engine.reset();
    m_parts->preparedEngine.reset();
    // Then the controllers, and last the services they stand on.
    m_parts.reset();
    m_services.reset();
}

ZelvorMacApp::Parts *ZelvorMacApp::parts() const
{
    return m_parts.get();
}

ZelvorMacApp *ZelvorMacApp::create(QQmlEngine *engine, QJSEngine *)
{
    ZelvorMacApp *app = QmlEngineServices::find<ZelvorMacApp>(engine);
    // The application keeps it; QML only borrows it.
    if (app)
        QQmlEngine::setObjectOwnership(app, QQmlEngine::CppOwnership);
    return app;
}

std::unique_ptr<QQmlApplicationEngine> ZelvorMacApp::makeEngine()
{
    auto engine = std::make_unique<QQmlApplicationEngine>();
    m_services->provideTo(*engine);
    QmlEngineServices::provide(*engine, *this);
    QmlEngineServices::provide<MacProjectCreator>(*engine, m_parts->projectCreator);
    return engine;
}

QCoro::Task<bool> ZelvorMacApp::start(std::optional<QString> selection)
{
    const QPointer<ZelvorMacApp> self(this);
    m_services = std::make_unique<AppServices>();
    m_parts = std::make_unique<Parts>(*this, *m_services);
    connect(qGuiApp, &QCoreApplication::aboutToQuit, this, &ZelvorMacApp::finishBeforeQuit);
    const bool opened = co_await MacAppLaunch::run(*m_parts, QPointer<QObject>(this), std::move(selection));
    if (!opened || !self)
        co_return false;
    connect(qGuiApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
        if (state == Qt::ApplicationActive)
            m_parts->delegate.applicationDidBecomeActive();
    });
    co_return true;
}

void ZelvorMacApp::finishBeforeQuit()
{
    // The event loop has ended: a nested one leaves the realtime channels, runs the cache's last
    // save and ends the requests still in flight (an update check's too), so that no such work is
    // left suspended when the objects go.
    auto work = zelvor::async::SharedTask<bool>::start(zelvor::async::runToEnd(m_parts->workspace.finishBeforeQuit()));
    zelvor::update::FeedUpdater &updater = m_parts->updater;
    updater.shutDown();
    const auto done = [&work, &updater] { return work.isFinished() && !updater.sessionInProgress(); };
    if (done())
        return;
    QEventLoop loop;
    QTimer::singleShot(quitWaitLimit, &loop, &QEventLoop::quit);
    QTimer poll;
    connect(&poll, &QTimer::timeout, &loop, [&loop, &done] {
        if (done())
            loop.quit();
    });
    poll.start(quitPollInterval);
    loop.exec();
}

void ZelvorMacApp::prepareMainWindow()
{
    if (m_parts->preparedEngine)
        return;
    // Read meanwhile: only the window's objects need the fonts, and they are made once the store
    // is hydrated.
    zelvor_qml_module::startReadingFonts();
    m_parts->preparedEngine = makeEngine();
    // Loaded on the engine's loader thread; the window's own load later finishes this one (waiting
    // for what is left of it) instead of starting anew. The engine owns the component.
    QQmlEngine *engine = m_parts->preparedEngine.get();
    auto *component = new QQmlComponent(engine, mainWindowUrl, QQmlComponent::Asynchronous, engine);
    connect(component, &QQmlComponent::statusChanged, component, [](QQmlComponent::Status status) {
        if (status == QQmlComponent::Ready)
            zelvor::logging::StartupStages::mark("window components loaded");
    });
}

void ZelvorMacApp::openMainWindow()
{
    if (m_parts->mainWindow && m_parts->mainWindow->window()) {
        m_parts->mainWindow->makeKeyAndOrderFront();
        m_parts->session.registerMainWindow(m_parts->mainWindow.get());
        return;
    }
    // The first window's first frame shows the saved workspace; the workspace's refresh and
    // realtime connection wait for it instead of competing with its making and drawing.
    const bool firstWindow = !m_parts->root;
    if (firstWindow)
        m_parts->workspace.holdNetworkWork();
    m_parts->makeRootController();
    // The interface font for every text, including those that name no family, and the symbol
    // font from its uncompressed file.
    zelvor_qml_module::installFonts();
    volatile auto keepsRegistration = &qml_register_types_Zelvor;
    Q_UNUSED(keepsRegistration);
    // The first window takes the engine its views were loaded in; any later one starts afresh.
    m_parts->engine = m_parts->preparedEngine ? std::move(m_parts->preparedEngine) : makeEngine();
    m_parts->engine->load(mainWindowUrl);
    const QList<QObject *> roots = m_parts->engine->rootObjects();
    auto *window = roots.isEmpty() ? nullptr : qobject_cast<QQuickWindow *>(roots.first());
    if (!window) {
        m_parts->workspace.releaseNetworkWork();
        return;
    }
    zelvor::logging::StartupStages::mark("window made");
    if (firstWindow)
        releaseNetworkWorkAfterFirstFrame(*window);
    connect(window, &QQuickWindow::frameSwapped, this, [] {
        static bool marked = false;
        if (!std::exchange(marked, true))
            zelvor::logging::StartupStages::mark("first frame");
    });
    m_parts->mainWindow = std::make_unique<QuickMainWindow>(*window);
    emit mainWindowChanged();
    QPointer<QQuickWindow> watched(window);
    connect(window, &QQuickWindow::activeChanged, this, [this, watched] {
        if (watched && watched->isActive())
            m_parts->root->windowBecameActive();
    });
    // A closed window leaves the session, which releases what it held for it; shown again, it
    // registers again.
    connect(window, &QWindow::visibleChanged, this, [this](bool visible) {
        m_parts->session.registerMainWindow(visible ? m_parts->mainWindow.get() : nullptr);
    });
    m_parts->session.registerMainWindow(m_parts->mainWindow.get());
    m_parts->root->contentAppeared([this] { openMainWindow(); });
}

void ZelvorMacApp::releaseNetworkWorkAfterFirstFrame(QQuickWindow &window)
{
    // The first of these ends the wait; the watcher's connections go with it.
    auto *watcher = new QObject(this);
    const auto release = [this, watcher] {
        m_parts->workspace.releaseNetworkWork();
        watcher->deleteLater();
    };
    // Queued: the work starts from the event loop once the frame is out, not inside the frame's
    // delivery, where it would hold back the frame's other observers.
    connect(&window, &QQuickWindow::frameSwapped, watcher, release, Qt::QueuedConnection);
    connect(&window, &QWindow::visibleChanged, watcher, [release](bool visible) {
        if (!visible)
            release();
    });
    QTimer::singleShot(firstFrameWaitLimit, watcher, release);
}

MacSession *ZelvorMacApp::session() const
{
    return parts() ? &parts()->session : nullptr;
}

MacCommands *ZelvorMacApp::commands() const
{
    return parts() ? &parts()->commands : nullptr;
}

MacTaskCommandItems *ZelvorMacApp::taskCommandItems() const
{
    return parts() ? &parts()->taskCommandItems : nullptr;
}

MacRootController *ZelvorMacApp::root() const
{
    return parts() ? parts()->root.get() : nullptr;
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
    if (!m_services)
        return QStringLiteral("medium");
    return m_services->defaults.string(QString::fromLatin1(interfaceSizeKey)).value_or(QStringLiteral("medium"));
}

QuickMainWindow *ZelvorMacApp::mainWindow() const
{
    return parts() ? parts()->mainWindow.get() : nullptr;
}

QString ZelvorMacApp::version() const
{
    return QCoreApplication::applicationVersion();
}

#include "moc_ZelvorMacApp.cpp"
