#pragma once

class QQmlEngine;

// What a Qt Quick Test program adds to the shared test main, supplied by the sources given to
// zelvor_add_qmltest's SETUP (programs without SETUP have none): for example a fixture registered
// as a QML singleton. GUI thread.
namespace quick_test_setup {

// Called for each new engine, once per tst_*.qml file, after the module "Zelvor" is ready.
void engineAvailable(QQmlEngine &engine);
// Called once after the last test case, while the application still exists.
void cleanupTestCase();

} // namespace quick_test_setup
