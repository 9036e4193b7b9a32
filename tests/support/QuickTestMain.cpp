// The main of every Qt Quick Test program: the engine readied for the module "Zelvor" and any
// QML warning (a binding loop, an undefined reference, an unknown symbol) turned into a failure.
// Each program's CMake passes QUICK_TEST_NAME and the folder of its tst_*.qml files, and
// ZELVOR_QUICK_TEST_SETUP when the program supplies its QuickTestFixture.
#include "PrivateRuntimeDir.h"
#include "QuickTestFixture.h"
#include "design/ZelvorQmlModule.h"

#include <QtCore/QObject>
#include <QtQml/QQmlEngine>
#include <QtQuickTest/quicktest.h>

#include <cstdio>
#include <optional>

namespace {

int qmlWarnings = 0;

class QuickTestSetup : public QObject {
    Q_OBJECT
public slots:
    void qmlEngineAvailable(QQmlEngine *engine)
    {
        zelvor_qml_module::prepareEngine(*engine);
        QObject::connect(engine, &QQmlEngine::warnings, engine, [](const QList<QQmlError> &warnings) {
            for (const QQmlError &warning : warnings)
                std::fprintf(stderr, "QML warning: %s\n", qPrintable(warning.toString()));
            qmlWarnings += static_cast<int>(warnings.size());
        });
#ifdef ZELVOR_QUICK_TEST_SETUP
        if (!m_fixture)
            m_fixture.emplace(QuickTestFixture::ofProgram());
        m_fixture->engineAvailable(*engine);
#endif
    }
    void cleanupTestCase()
    {
        if (m_fixture)
            m_fixture->cleanupTestCase();
    }

private:
    std::optional<QuickTestFixture> m_fixture;
};

} // namespace

int main(int argc, char **argv)
{
    QTEST_SET_MAIN_SOURCE_PATH
    PrivateRuntimeDir runtime;
    QuickTestSetup setup;
    const int failures = quick_test_main_with_setup(argc, argv, QUICK_TEST_NAME, QUICK_TEST_SOURCE_DIR, &setup);
    if (qmlWarnings > 0) {
        std::fprintf(stderr, "%d QML warning(s): every QML warning fails the run\n", qmlWarnings);
        return failures + 1;
    }
    return failures;
}

#include "QuickTestMain.moc"
