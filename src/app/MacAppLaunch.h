#pragma once

#include <QCoro/QCoroTask>
#include <QtCore/QPointer>
#include <QtCore/QString>

#include <optional>

class MacAppLaunchSteps;

// The start of the application in its fixed order: the Services entry and the instance's socket
// and bus name, the appearance and the
// interface scale, a handed-in selection, the store hydrated from disk (the main window's views
// load meanwhile), and only then the main window (so the root view's first look at the store sees
// the saved workspace), the launch hand-over and the update checks.
class MacAppLaunch {
public:
    // Ends with whether the main window opened. `owner` is what owns the steps: once it is gone,
    // nothing after the hydration runs.
    static QCoro::Task<bool> run(MacAppLaunchSteps &steps, QPointer<QObject> owner, std::optional<QString> selection);
};
