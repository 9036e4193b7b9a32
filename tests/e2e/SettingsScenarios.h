#pragma once

#include <QtCore/QString>
#include <QtQuick/QQuickWindow>

class MacSettingsTabs;
class ZelvorMacApp;

// The Settings window end to end, against the demo workspace, each change checked where the
// user sees it and put back afterwards:
//   settings-manager  four tabs; the display name saved; dark appearance (the main window
//                     follows); a smart filter hidden (the sidebar follows); the check-ins note
//                     saved; a member invited and the invitation removed
//   settings-administration  the manager's photo replaced; a larger interface size (the main
//                     window follows, Settings starts again on Profile); a notification
//                     category switched off; a member's role changed; the organisation renamed;
//                     a project archived and restored
//   settings-member   two tabs, Profile and Notifications
class SettingsScenarios {
public:
    SettingsScenarios(ZelvorMacApp &app, QQuickWindow *window);

    static bool handles(const QString &scenario);
    int run(const QString &scenario);

private:
    int ofManager();
    int ofMember();
    int administration();

    // Opens Settings with Ctrl+, and waits for the signed-in user's tabs.
    MacSettingsTabs *openSettings();
    bool selectTab(MacSettingsTabs &tabs, const QString &tab);

    ZelvorMacApp &m_app;
    QQuickWindow *m_window;
    QQuickWindow *m_settings = nullptr;
};
