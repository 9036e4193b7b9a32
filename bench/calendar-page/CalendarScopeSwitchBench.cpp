// The Team Calendar's scope switch: a page over a store holding a crowded month (400 events, a
// fifth of them all day, and a daily series), its grid in an offscreen window, and each switch
// between month, week and day timed from the choice to the first frame of the new grid. Prints
// the median and the slowest switch against the target of 100 ms. Nothing reaches a backend.

#include "support/MacDataStoreTestPeer.h"

#include "design/ZelvorQmlModule.h"
#include "platform/async/SystemTimerSource.h"
#include "platform/backend/BackendClient.h"
#include "platform/foundation/SystemClock.h"
#include "services/directory/DirectoryStore.h"
#include "store/MacDataStore.h"
#include "store/MacDayClock.h"
#include "ui/calendar/MacCalendarView.h"
#include "viewmodels/calendar/CalendarWireDate.h"
#include "viewmodels/calendar/MacCalendarModel.h"
#include "viewmodels/calendar/TeamCalendarViewModel.h"

#include <QtCore/QElapsedTimer>
#include <QtCore/QSet>
#include <QtGui/QGuiApplication>
#include <QtQml/QQmlComponent>
#include <QtQml/QQmlEngine>
#include <QtQuick/QQuickItem>
#include <QtQuick/QQuickWindow>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <random>
#include <vector>

namespace {

constexpr double targetMs = 100;
constexpr int eventCount = 400;
constexpr int rounds = 5;

const char *gridSource = R"(
import QtQuick
import Zelvor
Item {
    id: root
    required property MacCalendarView page
    width: 1100
    height: 800
    readonly property bool settled: grids.isSettled
    MacCalendarScopeGrids {
        id: grids
        anchors.fill: parent
        page: root.page
    }
}
)";

QList<CalendarItem> crowdedMonth(const CalendarContext &calendar)
{
    std::mt19937_64 random(31);
    QList<CalendarItem> items;
    const QDate first = calendar.day(calendar.now()).addDays(-15);
    for (int i = 0; i < eventCount; ++i) {
        CalendarItem item;
        item.id = QUuid::createUuid();
        item.title = QStringLiteral("Event %1").arg(i);
        item.eventTimezone = QString::fromUtf8(calendar.timeZone().id());
        const QDate day = first.addDays(int(random() % 31));
        item.allDay = random() % 5 == 0;
        const Timestamp start =
            *Timestamp::fromQDateTime(QDateTime(day, QTime(7 + int(random() % 11), 0), calendar.timeZone()));
        item.startDate = CalendarWireDate::format(start);
        item.endDate = CalendarWireDate::format(
            start.addSeconds(item.allDay ? 86400 * int(random() % 3) : 1800 * (1 + qint64(random() % 4))));
        if (i == 0)
            item.recurrence = QStringLiteral("FREQ=DAILY");
        items.append(item);
    }
    return items;
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);

    const auto clock = std::make_shared<SystemClock>();
    const auto timers = std::make_shared<zelvor::async::SystemTimerSource>();
    const CalendarContext calendar = CalendarContext::system();
    // An address nothing listens on: the page reads its store and never writes.
    zelvor::backend::BackendClient client({QUrl(QStringLiteral("http://127.0.0.1:9")), "bench", {}}, {}, nullptr,
                                          clock);
    DirectoryStore directory(client);
    MacDayClock dayClock(calendar, timers, [] { return QTimeZone::systemTimeZone(); });
    MacDataStore store;
    const QUuid user = QUuid::createUuid();
    MacDataStoreTestPeer::makeReady(store, user);
    MacDataStoreTestPeer::state(store).feedsReady = true;
    MacDataStoreTestPeer::state(store).calendarItems = crowdedMonth(calendar);

    TeamCalendarServices services;
    services.client = &client;
    services.currentUserId = [user] { return std::optional(user); };
    services.directory = &directory;
    services.calendar = [&dayClock] { return dayClock.calendar(); };
    services.clock = clock;
    services.timers = timers;
    auto viewModel = std::make_unique<TeamCalendarViewModel>(services);
    viewModel->setSource(store.makeTaskStoreSource(user));
    viewModel->hydrate();
    MacCalendarView::Parts parts;
    parts.userId = user;
    parts.viewModel = std::move(viewModel);
    parts.dayClock = &dayClock;
    parts.timers = timers;
    MacCalendarView page(std::move(parts));
    page.calendarModel().replaceEntries(page.viewModel().entries());

    QQmlEngine engine;
    zelvor_qml_module::prepareEngine(engine);
    QQuickWindow window;
    window.resize(1100, 800);
    // As the application's window does, the window makes what is loaded asynchronously between frames.
    engine.setIncubationController(window.incubationController());
    QQmlComponent component(&engine);
    component.setData(gridSource, QUrl());
    std::unique_ptr<QObject> root(
        component.createWithInitialProperties({{QStringLiteral("page"), QVariant::fromValue(&page)}}));
    auto *item = qobject_cast<QQuickItem *>(root.get());
    if (!item) {
        std::fprintf(stderr, "%s\n", qPrintable(component.errorString()));
        return 1;
    }
    item->setParentItem(window.contentItem());
    if (window.grabWindow().isNull()) {
        std::fprintf(stderr, "the grid did not render\n");
        return 1;
    }

    // A user switches once the page has settled after its first frame: the grid of the other
    // scopes is made then, and that time is printed too.
    QElapsedTimer settling;
    settling.start();
    while (!root->property("settled").toBool() && settling.elapsed() < 60000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    if (!root->property("settled").toBool()) {
        std::fprintf(stderr, "the page did not settle\n");
        return 1;
    }
    std::printf("page settled (both grids made) %.1f ms after its first frame\n",
                double(settling.nsecsElapsed()) / 1e6);

    // Each switch is printed with whether it is the first visit to its grid's kind (the month
    // grid, or the time grid that week and day share), so a slow first build shows as such.
    std::vector<double> switches;
    QString from = page.scope();
    QSet<bool> seenGrids{from == QStringLiteral("month")};
    for (int round = 0; round < rounds; ++round) {
        for (const char *scope : {"week", "day", "month"}) {
            const QString to = QString::fromLatin1(scope);
            const bool firstVisit = !seenGrids.contains(to == QStringLiteral("month"));
            seenGrids.insert(to == QStringLiteral("month"));
            QElapsedTimer timer;
            timer.start();
            page.chooseScope(to);
            if (window.grabWindow().isNull()) {
                std::fprintf(stderr, "the %s grid did not render\n", scope);
                return 1;
            }
            const double ms = double(timer.nsecsElapsed()) / 1e6;
            switches.push_back(ms);
            std::printf("  %-5s -> %-5s %s %7.1f ms\n", qPrintable(from), scope,
                        firstVisit ? "(first visit)" : "             ", ms);
            from = to;
        }
    }
    std::sort(switches.begin(), switches.end());
    const double median = switches[switches.size() / 2];
    const double slowest = switches.back();
    std::printf("calendar scope switch to first frame: median %.1f ms, slowest %.1f ms (target <= %.0f ms) %s\n",
                median, slowest, targetMs, slowest <= targetMs ? "ok" : "over target");
    return 0;
}
