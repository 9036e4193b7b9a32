#pragma once

#include <QtCore/QString>
#include <QtQuick/QQuickWindow>

class ZelvorMacApp;

// Launches that follow an earlier run in the same keyring and folders:
//   sign-in, then forget-session, then signed-out-launch
// The member signs in and quits, which leaves his workspace saved on disk; his stored session is
// then removed, as when the keychain item is deleted; the next launch starts signed out and must
// tear his workspace down, in memory and on disk, as a sign-out does.
namespace relaunch_scenarios {

bool handles(const QString &scenario);
// Checks that the saved workspace holds tasks, then removes the stored session. Runs without the
// application.
int forgetSession(int argc, char *argv[]);
// The launch after forget-session, with its sign-in sheet open.
int signedOutLaunch(ZelvorMacApp &app, QQuickWindow *window);

} // namespace relaunch_scenarios
