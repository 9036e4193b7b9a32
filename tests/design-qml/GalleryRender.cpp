// Renders the design system's gallery offscreen in both appearances at two interface sizes and
// saves the images in the build folder (gallery/<appearance>-<scale>.png). Fails on any QML
// warning, like the QML tests.
#include "design/QmlEngineServices.h"
#include "design/Theme.h"
#include "design/ZelvorQmlModule.h"

#include <QtCore/QDir>
#include <QtCore/QEventLoop>
#include <QtCore/QTimer>
#include <QtGui/QGuiApplication>
#include <QtGui/QImage>
#include <QtQml/QQmlComponent>
#include <QtQml/QQmlEngine>
#include <QtQuick/QQuickItem>
#include <QtQuick/QQuickWindow>

#include <cstdio>
#include <memory>

int main(int argc, char **argv)
{
    QGuiApplication application(argc, argv);
    // One Theme serves both the engine and the loop below, so changing its appearance and scale
    // restyles the gallery already on screen.
    Theme theme(nullptr);
    QQmlEngine engine;
    zelvor_qml_module::prepareEngine(engine);
    QmlEngineServices::provide(engine, theme);
    int warnings = 0;
    // Every warning is printed and counted. The count only decides the exit code at the end, after
    // all images are saved.
    QObject::connect(&engine, &QQmlEngine::warnings, [&warnings](const QList<QQmlError> &list) {
        for (const QQmlError &warning : list)
            std::fprintf(stderr, "QML warning: %s\n", qPrintable(warning.toString()));
        warnings += static_cast<int>(list.size());
    });

    // GALLERY_QML and GALLERY_OUTPUT_DIR are string macros from the build. A root that fails to
    // load, or is not a Quick item, ends the run with the component's errors.
    QQmlComponent component(&engine, QUrl::fromLocalFile(QStringLiteral(GALLERY_QML)));
    std::unique_ptr<QObject> object(component.create());
    auto *page = qobject_cast<QQuickItem *>(object.get());
    if (!page) {
        std::fprintf(stderr, "%s\n", qPrintable(component.errorString()));
        return 1;
    }
    QQuickWindow window;
    page->setParentItem(window.contentItem());
    // The window takes the page's own size so that the grab holds the whole gallery.
    window.resize(int(page->width()), int(page->height()));
    window.show();

    const QDir output(QStringLiteral(GALLERY_OUTPUT_DIR));
    output.mkpath(QStringLiteral("."));
    // The outer loop runs over appearance and the inner over scale, giving four images: light-1,
    // light-1.45, dark-1 and dark-1.45, since arg prints 1.0 as 1.
    for (const QString &appearance : {QStringLiteral("light"), QStringLiteral("dark")}) {
        for (double scale : {1.0, 1.45}) {
            theme.setAppearancePreference(appearance);
            theme.setInterfaceScale(scale);
            QCoreApplication::processEvents();
            // Pending events are processed first so that the page's width and height reflect the
            // new scale before the window is resized to them.
            window.resize(int(page->width()), int(page->height()));
            // Let bindings, layouts and the scale's animations settle before grabbing.
            QEventLoop settle;
            QTimer::singleShot(400, &settle, &QEventLoop::quit);
            settle.exec();
            const QImage image = window.grabWindow();
            const QString file = output.filePath(QStringLiteral("%1-%2.png").arg(appearance).arg(scale));
            // A null grab or a failed save stops the run at once with exit code 1.
            if (image.isNull() || !image.save(file)) {
                std::fprintf(stderr, "could not render %s\n", qPrintable(file));
                return 1;
            }
            std::printf("%s\n", qPrintable(file));
        }
    }
    // All images were saved, but any QML warning still fails the run.
    return warnings > 0 ? 1 : 0;
}
