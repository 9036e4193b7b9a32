#pragma once

#include <QCoro/QCoroTask>
#include <QtCore/QObject>
#include <QtCore/QStringList>
#include <QtQml/qqmlregistration.h>

Q_MOC_INCLUDE("app/MacAppUpdateChecker.h")
Q_MOC_INCLUDE("app/MacCommands.h")
Q_MOC_INCLUDE("app/MacRootController.h")
Q_MOC_INCLUDE("ui/scroll/MacScrollMemory.h")
Q_MOC_INCLUDE("app/MacSession.h")
Q_MOC_INCLUDE("app/MacTaskCommandItems.h")
Q_MOC_INCLUDE("ui/whatsnew/MacWhatsNewState.h")
Q_MOC_INCLUDE("app/MacWorkspaceOverview.h")
Q_MOC_INCLUDE("app/QuickMainWindow.h")
Q_MOC_INCLUDE("ui/shell/MacShellController.h")
Q_MOC_INCLUDE("ui/shell/MacSignInForm.h")

#include <memory>
#include <optional>

class AppServices;
class MacAppUpdateChecker;
class MacCommands;
class MacRootController;
class MacScrollMemory;
class MacServicesProvider;
class MacSession;
class MacShellController;
class MacSignInForm;
class MacTaskCommandItems;
class MacWhatsNewState;
class MacWorkspaceOverview;
class QJSEngine;
class QQmlApplicationEngine;
class QQmlEngine;
class QQuickWindow;
class QuickMainWindow;

// The application: it puts the process's one object graph together in a fixed order before the
// first window exists (its services (AppServices), then session, Services entry, the workspace's
// cache loaded, updates, commands and the root view's controller), then opens the main window.
// QML reaches it as the singleton MacApp of the engines it made.
class ZelvorMacApp : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(MacApp)
    QML_SINGLETON
    Q_MOC_INCLUDE("app/QuickMainWindow.h")
    Q_PROPERTY(MacSession *session READ session CONSTANT)
    Q_PROPERTY(MacCommands *commands READ commands CONSTANT)
    Q_PROPERTY(MacTaskCommandItems *taskCommandItems READ taskCommandItems CONSTANT)
    Q_PROPERTY(MacRootController *root READ root CONSTANT)
    Q_PROPERTY(MacAppUpdateChecker *updates READ updates CONSTANT)
    Q_PROPERTY(MacScrollMemory *scrollMemory READ scrollMemory CONSTANT)
    Q_PROPERTY(MacWhatsNewState *whatsNew READ whatsNew CONSTANT)
    Q_PROPERTY(MacSignInForm *signInForm READ signInForm CONSTANT)
    Q_PROPERTY(MacShellController *shell READ shell CONSTANT)
    Q_PROPERTY(MacWorkspaceOverview *workspaceOverview READ workspaceOverview CONSTANT)
    Q_PROPERTY(QString interfaceSize READ interfaceSize NOTIFY interfaceSizeChanged)
    Q_PROPERTY(QuickMainWindow *mainWindow READ mainWindow NOTIFY mainWindowChanged)
    Q_PROPERTY(QString version READ version CONSTANT)

public:
    // Not default constructible on purpose: QML would make its own instance instead of calling
    // create().
    explicit ZelvorMacApp(QObject *parent);
    ~ZelvorMacApp() override;

    // The application that gave `engine` its services.
    static ZelvorMacApp *create(QQmlEngine *engine, QJSEngine *);

    // Builds the object graph, hydrates the store, opens the main window and finishes the launch.
    // `selection` is text handed in on the command line, queued as a quick add.
    QCoro::Task<bool> start(std::optional<QString> selection);

    // The application's services; null before start().
    AppServices *services() const { return m_services.get(); }
    MacSession *session() const;
    MacCommands *commands() const;
    MacTaskCommandItems *taskCommandItems() const;
    MacRootController *root() const;
    MacAppUpdateChecker *updates() const;
    MacScrollMemory *scrollMemory() const;
    MacWhatsNewState *whatsNew() const;
    MacSignInForm *signInForm() const;
    MacShellController *shell() const;
    MacWorkspaceOverview *workspaceOverview() const;
    // The stored interface size ("medium" when none is stored).
    QString interfaceSize() const;
    QuickMainWindow *mainWindow() const;
    QString version() const;

    // Opens the main window, or raises it when it is open.
    Q_INVOKABLE void openMainWindow();

signals:
    void mainWindowChanged();
    void interfaceSizeChanged();

private:
    class Parts;
    Parts *parts() const;
    // Runs as the event loop ends: cache work still queued finishes, within a bounded wait.
    void finishBeforeQuit();
    void prepareMainWindow();
    // The workspace's network work, held while the first window is made, starts with the
    // window's first frame (or when it cannot come).
    void releaseNetworkWorkAfterFirstFrame(QQuickWindow &window);
    // An engine for the application's windows, handed the application and its services.
    std::unique_ptr<QQmlApplicationEngine> makeEngine();
    // Made in this order when the application starts; destroyed in the reverse order.
    std::unique_ptr<AppServices> m_services;
    std::unique_ptr<Parts> m_parts;
};
