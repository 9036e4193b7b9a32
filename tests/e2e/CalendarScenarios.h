#pragma once

#include <QtCore/QString>
#include <QtQuick/QQuickWindow>

class ZelvorMacApp;

// The Team Calendar driven through its window against the local backend:
//   calendar  the manager switches month, week and day, steps away and back to today, creates a
//             timed and an all-day event, toggles two assignees on the timed one in quick
//             succession, moves it into a project and back out, deletes it after the
//             confirmation, and a notification about the all-day event reveals it in day scope.
namespace calendar_scenarios {

bool handles(const QString &scenario);
int run(ZelvorMacApp &app, QQuickWindow *window, const QString &scenario);

} // namespace calendar_scenarios
