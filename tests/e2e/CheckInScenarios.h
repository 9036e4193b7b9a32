#pragma once

#include <QtCore/QString>
#include <QtQuick/QQuickWindow>

class ZelvorMacApp;

// The Check-ins page driven through its window against the local backend:
//   check-ins  the manager steps back to yesterday, posts a check-in there and then a follow-up
//              to it through the composer, and deletes a teammate's check-in of that day after
//              the confirmation; each step is checked against what the backend holds.
namespace check_in_scenarios {

bool handles(const QString &scenario);
int run(ZelvorMacApp &app, QQuickWindow *window, const QString &scenario);

} // namespace check_in_scenarios
