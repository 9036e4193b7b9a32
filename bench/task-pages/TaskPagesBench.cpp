// The Tasks page as a synthetic fixture over 10,000 open tasks in 40 projects, offscreen: the time
// from creating the page to its first rendered frame, then a scroll from top to bottom one half
// window per frame, timing each frame (scroll step and render), and the most task delegates that
// were alive at once. Prints the figures beside their targets.

#include "design/qml/ZelvorQmlModule.h"

#include <QtCore/QElapsedTimer>
#include <QtGui/QGuiApplication>
#include <QtQml/QQmlComponent>
#include <QtQml/QQmlEngine>
#include <QtQuick/QQuickItem>
#include <QtQuick/QQuickWindow>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

namespace {

constexpr int taskCount = 10'000;
constexpr int projectCount = 40;
constexpr double firstFrameTargetMs = 150;

const char *pageSource = R"(
import QtQuick
import Zelvor
MacTasksView {
    width: 1100
    height: 800
    isPerformanceFixture: true
    fixtureTaskCount: %1
    fixtureProjectCount: %2
}
)";

QQuickItem *findList(QQuickItem *item)
{
    if (item->objectName() == QStringLiteral("tasksPage.list"))
        return item;
    for (QQuickItem *child : item->childItems()) {
        if (QQuickItem *found = findList(child))
            return found;
    }
    return nullptr;
}

int liveDelegates(QQuickItem *list)
{
    auto *content = qvariant_cast<QQuickItem *>(list->property("contentItem"));
    int live = 0;
    for (QQuickItem *child : content->childItems()) {
        if (child->isVisible() && child->objectName().startsWith(QStringLiteral("tasksPage.item.")))
            ++live;
    }
    return live;
}

double percentile(std::vector<double> values, double p)
{
    std::sort(values.begin(), values.end());
    const auto index = static_cast<size_t>(p * double(values.size() - 1) + 0.5);
    return values[index];
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    QQmlEngine engine;
    zelvor_qml_module::prepareEngine(engine);
    QQuickWindow window;
    window.resize(1100, 800);
    window.show();

    QQmlComponent component(&engine);
    component.setData(QString::fromLatin1(pageSource).arg(taskCount).arg(projectCount).toUtf8(), QUrl());
    QElapsedTimer clock;
    clock.start();
    std::unique_ptr<QObject> object(component.create());
    auto *page = qobject_cast<QQuickItem *>(object.get());
    if (!page) {
        std::fprintf(stderr, "%s\n", qPrintable(component.errorString()));
        return 1;
    }
    page->setParentItem(window.contentItem());
    if (window.grabWindow().isNull()) {
        std::fprintf(stderr, "the page did not render\n");
        return 1;
    }
    const double firstFrameMs = double(clock.nsecsElapsed()) / 1e6;

    QQuickItem *list = findList(page);
    if (!list) {
        std::fprintf(stderr, "the page shows no list\n");
        return 1;
    }
    std::vector<double> frames;
    int mostAlive = liveDelegates(list);
    const double step = list->height() / 2;
    for (;;) {
        const double contentHeight = list->property("contentHeight").toDouble();
        const double top = list->property("contentY").toDouble();
        const double originY = list->property("originY").toDouble();
        if (top >= originY + contentHeight - list->height() - 1)
            break;
        clock.restart();
        list->setProperty("contentY", std::min(top + step, originY + contentHeight - list->height()));
        window.grabWindow();
        frames.push_back(double(clock.nsecsElapsed()) / 1e6);
        mostAlive = std::max(mostAlive, liveDelegates(list));
    }
    if (frames.empty()) {
        std::fprintf(stderr, "the list did not scroll\n");
        return 1;
    }
    std::printf("Tasks page, %d open tasks in %d projects, offscreen\n", taskCount, projectCount);
    std::printf("first frame: %.1f ms (target <= %.0f ms) %s\n", firstFrameMs, firstFrameTargetMs,
                firstFrameMs <= firstFrameTargetMs ? "ok" : "over target");
    std::printf("scroll: %zu frames, p50 %.2f ms, p99 %.2f ms\n", frames.size(), percentile(frames, 0.5),
                percentile(frames, 0.99));
    std::printf("most delegates alive at once: %d (target: bounded by the window, not by %d tasks)\n", mostAlive,
                taskCount);
    return 0;
}
