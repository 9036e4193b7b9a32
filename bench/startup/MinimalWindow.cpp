// The floor of the startup benchmark: a Qt Quick window with a menu bar and a line of text,
// built like the application, that prints "first frame" once its first frame is on screen. Like the
// application, it marks the moment its main function is entered in the startup category, so the
// time both take to reach main can be compared.
#include <QtCore/QLoggingCategory>
#include <QtGui/QGuiApplication>
#include <QtQml/QQmlApplicationEngine>
#include <QtQuick/QQuickWindow>
#include <QtQuickControls2/QQuickStyle>

#include <chrono>
#include <cstdio>

namespace {

// The line the application's start marks write (see StartupStages), with the time taken first.
void markMain()
{
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    const auto micros = std::chrono::duration_cast<std::chrono::microseconds>(now).count();
    static const QLoggingCategory category("com.zelvor.mac.startup", QtInfoMsg);
    if (category.isDebugEnabled())
        qCDebug(category).noquote().nospace() << "stage main " << micros;
}

} // namespace

int main(int argc, char *argv[])
{
    markMain();
    QGuiApplication application(argc, argv);
    QQuickStyle::setStyle(QStringLiteral("Basic"));
    QQmlApplicationEngine engine;
    engine.loadData(R"(
        import QtQuick
        import QtQuick.Controls.Basic
        ApplicationWindow {
            width: 1100; height: 740; visible: true; title: "Floor"
            menuBar: MenuBar { Menu { title: "File"; MenuItem { text: "Quit" } } }
            Text { anchors.centerIn: parent; text: "Hello" }
        })");
    auto *window = qobject_cast<QQuickWindow *>(engine.rootObjects().value(0));
    if (!window)
        return 1;
    QObject::connect(
        window, &QQuickWindow::frameSwapped, &application,
        [] {
            std::puts("first frame");
            std::fflush(stdout);
            QCoreApplication::exit(0);
        },
        Qt::SingleShotConnection);
    return application.exec();
}
