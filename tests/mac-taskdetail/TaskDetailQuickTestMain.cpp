// The Qt Quick Test program of the task detail panel: the shared test main's engine set-up, plus
// the panel fixture on the local backend as the singleton PanelFixture of "TaskDetailTest".
#include "TaskDetailPanelFixture.h"

#include "design/qml/ZelvorQmlModule.h"
#include "support/PrivateRuntimeDir.h"

#include <QtQml/QQmlEngine>
#include <QtQuickTest/quicktest.h>

#include <cstdio>

namespace {

int qmlWarnings = 0;

class PanelTestSetup : public QObject {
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
        if (!m_fixture)
            m_fixture = std::make_unique<TaskDetailPanelFixture>();
        qmlRegisterSingletonInstance("TaskDetailTest", 1, 0, "PanelFixture", m_fixture.get());
    }
    void cleanupTestCase() { m_fixture.reset(); }

private:
    std::unique_ptr<TaskDetailPanelFixture> m_fixture;
};

} // namespace

int main(int argc, char **argv)
{
    QTEST_SET_MAIN_SOURCE_PATH
    PrivateRuntimeDir runtime;
    PanelTestSetup setup;
    const int failures =
        quick_test_main_with_setup(argc, argv, "mac_taskdetail_qml_tests", QUICK_TEST_SOURCE_DIR, &setup);
    if (qmlWarnings > 0) {
        std::fprintf(stderr, "%d QML warning(s): every QML warning fails the run\n", qmlWarnings);
        return failures + 1;
    }
    return failures;
}

#include "TaskDetailQuickTestMain.moc"
