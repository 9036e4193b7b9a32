// The Tasks page over 10,000 made-up open tasks in 40 projects, offscreen: the time
// from creating the page to its first rendered frame, then a scroll from top to bottom one half
// window per frame, timing each frame (scroll step and render), and the most task delegates that
// were alive at once. Prints the figures beside their targets.
//
// What the application has before a page opens is made before the clock starts: the workspace's
// tasks, and the window on screen with a control already drawn in the interface font. The page's own
// work is timed: its model's groups and list rows, its QML (its types load on the way, as for the
// first page of a session), its first visible rows and the frame that shows them. A second
// opening, with the types loaded, is timed too. Last, the Task menu's select-all over every task,
// with the frame that shows the picks.

#include "design/QmlEngineServices.h"
#include "design/ZelvorQmlModule.h"
#include "platform/foundation/UuidText.h"
#include "services/domain/RelativeTimeFormatter.h"
#include "support/TasksPageFixtureFactory.h"
#include "ui/taskpages/MacTasksPage.h"

#include <QtCore/QElapsedTimer>
#include <QtCore/QTimeZone>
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

// The window's own content before a page opens: a control and a layout drawn in the interface
// font, so Qt's control and layout modules are loaded as the application's window loads them.
const char *warmUpSource = R"(
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Zelvor
ColumnLayout {
    Label {
        text: "Tasks"
        color: Theme.color.textPrimary
        font.pointSize: 13 * Theme.pointsPerPixel
        font.weight: Font.Medium
    }
}
)";

const char *pageSource = R"(
import QtQuick
import Zelvor
MacTasksView {
    width: 1100
    height: 800
    userId: "%1"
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

struct Opening {
    std::unique_ptr<QObject> page;
    double createdMs = 0;
    double firstFrameMs = 0;
};

// Creates the page in the window and renders its first frame; the page is null when it failed.
Opening openPage(QQmlEngine &engine, QQuickWindow &window)
{
    Opening opening;
    QElapsedTimer clock;
    clock.start();
    QQmlComponent component(&engine);
    component.setData(QString::fromLatin1(pageSource).arg(UuidText::upper(TasksPageFixture::userId)).toUtf8(), QUrl());
    opening.page.reset(component.create());
    auto *page = qobject_cast<QQuickItem *>(opening.page.get());
    if (!page) {
        std::fprintf(stderr, "%s\n", qPrintable(component.errorString()));
        opening.page.reset();
        return opening;
    }
    page->setParentItem(window.contentItem());
    opening.createdMs = double(clock.nsecsElapsed()) / 1e6;
    if (window.grabWindow().isNull()) {
        std::fprintf(stderr, "the page did not render\n");
        opening.page.reset();
        return opening;
    }
    opening.firstFrameMs = double(clock.nsecsElapsed()) / 1e6;
    return opening;
}

bool warmUp(QQmlEngine &engine, QQuickWindow &window)
{
    QQmlComponent component(&engine);
    component.setData(warmUpSource, QUrl());
    std::unique_ptr<QObject> text(component.create());
    auto *item = qobject_cast<QQuickItem *>(text.get());
    if (!item) {
        std::fprintf(stderr, "%s\n", qPrintable(component.errorString()));
        return false;
    }
    item->setParentItem(window.contentItem());
    return !window.grabWindow().isNull();
}

// Select-all from the Task menu on the page the view shows, until the frame with every row picked;
// negative when the view shows no page.
double timeSelectAll(QQuickItem &view, QQuickWindow &window, int &picked)
{
    auto *page = qobject_cast<MacTasksPage *>(view.property("page").value<QObject *>());
    if (!page)
        return -1;
    QElapsedTimer clock;
    clock.start();
    page->performCommand(MacTaskCommandTarget::Command::selectAll);
    window.grabWindow();
    picked = page->pickedCount();
    return double(clock.nsecsElapsed()) / 1e6;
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
    // The pages open through the same factory interface as the application's, over rows made
    // before any clock starts.
    TasksPageFixtureFactory pages(taskCount, projectCount);
    RelativeTimeFormatter relativeTime(QLocale::system(), QTimeZone::systemTimeZone());
    QQmlEngine engine;
    zelvor_qml_module::prepareEngine(engine);
    QmlEngineServices::provide<TaskPageFactory>(engine, pages);
    QmlEngineServices::provide(engine, relativeTime);
    QQuickWindow window;
    window.resize(1100, 800);
    window.show();

    if (!warmUp(engine, window))
        return 1;

    Opening first = openPage(engine, window);
    if (!first.page)
        return 1;
    first.page.reset();
    const Opening again = openPage(engine, window);
    if (!again.page)
        return 1;
    auto *page = qobject_cast<QQuickItem *>(again.page.get());

    QQuickItem *list = findList(page);
    if (!list) {
        std::fprintf(stderr, "the page shows no list\n");
        return 1;
    }
    QElapsedTimer clock;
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
    int picked = 0;
    const double selectAllMs = timeSelectAll(*page, window, picked);
    if (selectAllMs < 0) {
        std::fprintf(stderr, "the view shows no page\n");
        return 1;
    }
    std::printf("Tasks page, %d open tasks in %d projects, offscreen\n", taskCount, projectCount);
    std::printf("first frame: %.1f ms (target <= %.0f ms) %s; page created in %.1f ms\n", first.firstFrameMs,
                firstFrameTargetMs, first.firstFrameMs <= firstFrameTargetMs ? "ok" : "over target", first.createdMs);
    std::printf("opened again: first frame %.1f ms, page created in %.1f ms\n", again.firstFrameMs, again.createdMs);
    std::printf("scroll: %zu frames, p50 %.2f ms, p99 %.2f ms\n", frames.size(), percentile(frames, 0.5),
                percentile(frames, 0.99));
    std::printf("most delegates alive at once: %d (target: bounded by the window, not by %d tasks)\n", mostAlive,
                taskCount);
    std::printf("select all: %d tasks picked and shown in %.1f ms\n", picked, selectAllMs);
    return 0;
}
