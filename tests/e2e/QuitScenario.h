#pragma once

#include <QtCore/QProcess>
#include <QtCore/QString>
#include <QtCore/QUuid>
#include <QtQuick/QQuickItem>
#include <QtQuick/QQuickWindow>

#include <memory>

class ZelvorMacApp;

// Quitting while a write is still on its way: the backend holds the task's row locked, so the
// star set in the window gets no answer. Quitting must end that request with a cancellation within
// its wait, and keep the last save of the workspace as the user left it, not as the rollback of the
// cancelled write left it.
//   quit-with-write-in-flight
class QuitScenario {
public:
    QuitScenario(ZelvorMacApp &app, QQuickWindow *window);
    ~QuitScenario();

    static bool handles(const QString &scenario);
    // Stars a task whose row the backend holds, then arms the checks that run once the
    // application's own quit work is done: the application is to quit right after.
    static int start(ZelvorMacApp &app, QQuickWindow *window);
    // What those checks found (0 when the quit went as it should); read after the event loop ended.
    static int afterQuitStatus();

private:
    int run();
    bool starHeldTask();
    bool starRequestOnItsWay() const;
    QQuickItem *rowStar() const;
    bool holdTaskRow();
    void releaseTaskRow();
    void checkAfterQuit();
    bool savedAsStarred();
    bool storeHoldsStarred() const;
    void removeTask();
    int failed(const QString &reason) const;

    ZelvorMacApp &m_app;
    QQuickWindow *m_window;
    QUuid m_taskId;
    std::unique_ptr<QProcess> m_rowLock;
};
