/*
 * Drives the Team Calendar end to end as the manager, against the shared local backend. run signs
 * in, opens the calendar surface and walks a fixed chain of steps: switching scopes, creating a
 * timed and an all-day event, editing the timed one in its panel, deleting it, and revealing the
 * all-day one from a notification. Each step returns 0 or a failure status, and run stops at the
 * first nonzero one. The steps share the two created items and the open item panel, so their order
 * matters. Every event title begins with m_name, which lets the destructor remove this run's
 * events whatever step stopped the run.
 */
#include "CalendarScenarios.h"

#include "AppDriver.h"
#include "ScenarioFailure.h"
#include "support/DemoBackend.h"

#include "app/AppServices.h"
#include "app/ZelvorMacApp.h"
#include "platform/foundation/UuidText.h"
#include "services/session/AuthService.h"
#include "services/session/PushNotificationService.h"
#include "ui/calendar/MacCalendarComposerState.h"
#include "ui/calendar/MacCalendarItemPanelPresenter.h"
#include "ui/calendar/MacCalendarTimeGridModel.h"
#include "ui/calendar/MacCalendarView.h"
#include "ui/shell/MacShellController.h"
#include "ui/shell/MacSurface.h"
#include "viewmodels/calendar/MacCalendarModel.h"
#include "viewmodels/calendar/TeamCalendarViewModel.h"
#include "viewmodels/calendar/TeamCalendarWriteQueue.h"

#include <QtCore/QVariantMap>
#include <QtTest/QTest>

namespace calendar_scenarios {

namespace {

using namespace app_driver;
using zelvor::testing::DemoBackend;

using e2e::failed;

class CalendarScenario {
public:
    CalendarScenario(ZelvorMacApp &app, QQuickWindow *window) : m_app(app), m_window(window) { }
    // The destructor runs on every way out of run, early failures included, so events a failed
    // step left behind are removed too.
    ~CalendarScenario() { removeMarkedEvents(); }

    int run()
    {
        if (!signInAs(m_window, QStringLiteral("pm")))
            return failed(QStringLiteral("the manager could not sign in"));
        // page() is null until the calendar page item exists, so the wait checks it before asking
        // for the content.
        m_app.shell()->select(MacSurface(MacSurface::Kind::teamCalendar).id());
        if (!waitFor([&] { return page() && page()->content() == u"grid" && shown(u"calendarMonthGrid"); }))
            return failed(QStringLiteral("the calendar did not show its month"));
        // A nonzero status means failure and is passed straight up.
        if (const int status = navigate())
            return status;
        // createTimedEvent already reported its failure through failed, so run only returns 1
        // here.
        const std::optional<CalendarItem> timed = createTimedEvent();
        if (!timed)
            return 1;
        const std::optional<CalendarItem> allDay = createAllDayEvent();
        if (!allDay)
            return 1;
        // editInPanel leaves the item panel open, and deleteEvent relies on that: it looks for the
        // panel's Delete without opening the panel again.
        if (const int status = editInPanel(*timed))
            return status;
        if (const int status = deleteEvent(*timed))
            return status;
        // Only the all-day event is left by now; the timed one was deleted.
        return revealFromNotification(*allDay);
    }

private:
    // The QML item named calendarPage exposes its MacCalendarView through its "page" property. The
    // result is null when the item is not found or the property holds no MacCalendarView.
    MacCalendarView *page() const
    {
        QQuickItem *view = findItem(m_window, QStringLiteral("calendarPage"));
        return view ? qobject_cast<MacCalendarView *>(qvariant_cast<QObject *>(view->property("page"))) : nullptr;
    }
    bool shown(QStringView name) const { return isShown(findItem(m_window, name.toString())); }
    // Waits up to screenTimeoutMs for the item to be both found and shown, then clicks the last
    // one found; false when it never shows.
    bool clickItem(const QString &name)
    {
        QQuickItem *item = nullptr;
        if (!waitFor([&] { return isShown(item = findItem(m_window, name)); }, screenTimeoutMs))
            return false;
        click(m_window, item);
        return true;
    }
    // An hour slot is the stretch of its day column at that hour; the click lands in its middle.
    bool clickSlot(int column, int hour)
    {
        // The point is mapped to scene coordinates because QTest::mouseClick takes window
        // coordinates. With an hourHeight of 60 and hour 14, y is 14.5 × 60 = 870 in the column,
        // and x is the column's middle.
        QQuickItem *dayColumn = nullptr;
        const QString name = QStringLiteral("calendarTimeGrid.column.%1").arg(column);
        if (!waitFor([&] { return isShown(dayColumn = findItem(m_window, name)); }, screenTimeoutMs))
            return false;
        // Assumes the page exists; the column was just found shown.
        const double hourHeight = page()->timeGrid()->hourHeight();
        const QPointF point = dayColumn->mapToScene(QPointF(dayColumn->width() / 2, (hour + 0.5) * hourHeight));
        QTest::mouseClick(m_window, Qt::LeftButton, Qt::NoModifier, point.toPoint());
        return true;
    }
    TeamCalendarViewModel &vm() const { return page()->viewModel(); }
    // Linear search of the view model's items, returning the first with the title; the run prefix
    // keeps titles unique to this run.
    std::optional<CalendarItem> storedTitled(const QString &title) const
    {
        for (const CalendarItem &item : vm().itemsById()) {
            if (item.title == title)
                return item;
        }
        return std::nullopt;
    }
    // The row as the backend holds it.
    Json backendRow(const QUuid &id) const
    {
        auto service = DemoBackend::service();
        auto query = service->from(QStringLiteral("calendar_items"));
        query.select(QStringLiteral("*")).eq(QStringLiteral("id"), id);
        const Json rows = zelvor::testing::run(service->rest().execute(query)).body.toJson();
        return rows.is_array() && !rows.empty() ? rows[0] : Json();
    }

    // Each step clicks a control, then waits for both the page's scope and the grid parts it
    // should show. Day and week are told apart by whether the column headers show. The Today
    // button must appear after Next and vanish after Today. The chain ends in week scope with the
    // Monday column shown, which clickSlot(0, …) in createTimedEvent needs.
    int navigate()
    {
        if (!clickItem(QStringLiteral("calendarPage.scope.week"))
            || !waitFor([&] { return page()->scope() == u"week" && shown(u"calendarTimeGrid.headers"); },
                        screenTimeoutMs))
            return failed(QStringLiteral("Week did not show the week grid"));
        if (!clickItem(QStringLiteral("calendarPage.scope.day"))
            || !waitFor([&] { return page()->scope() == u"day" && !shown(u"calendarTimeGrid.headers"); },
                        screenTimeoutMs))
            return failed(QStringLiteral("Day did not show the day grid"));
        if (!clickItem(QStringLiteral("calendarPage.next"))
            || !waitFor([&] { return shown(u"calendarPage.today"); }, screenTimeoutMs))
            return failed(QStringLiteral("the next day did not offer Today"));
        if (!clickItem(QStringLiteral("calendarPage.today"))
            || !waitFor([&] { return !shown(u"calendarPage.today"); }, screenTimeoutMs))
            return failed(QStringLiteral("Today did not come back to today"));
        if (!clickItem(QStringLiteral("calendarPage.scope.month"))
            || !waitFor([&] { return page()->scope() == u"month" && shown(u"calendarMonthGrid"); }, screenTimeoutMs))
            return failed(QStringLiteral("Month did not show the month grid"));
        if (!clickItem(QStringLiteral("calendarPage.scope.week"))
            || !waitFor([&] { return shown(u"calendarTimeGrid.column.0"); }, screenTimeoutMs))
            return failed(QStringLiteral("the week grid has no Monday column"));
        return 0;
    }

    // A click on the Monday 14:00 slot opens the composer there; the title typed and Return.
    std::optional<CalendarItem> createTimedEvent()
    {
        // The title carries the run prefix, both for storedTitled and for the cleanup.
        const QString title = m_name + QStringLiteral(" timed");
        if (!clickSlot(0, 14) || !waitFor([&] { return shown(u"calendarComposer.title"); }, screenTimeoutMs)) {
            failed(QStringLiteral("the 14:00 slot opened no composer"));
            return std::nullopt;
        }
        // 14 × 60 = 840 minutes: this checks that the click position maps to the 14:00 slot.
        if (page()->composer()->startMinutes() != 14 * 60) {
            failed(QStringLiteral("the composer did not open at 14:00"));
            return std::nullopt;
        }
        // The title as typed; Return in the title field adds the event.
        page()->composer()->setTitle(title);
        QTest::keyClick(m_window, Qt::Key_Return);
        std::optional<CalendarItem> created;
        // The wait uses the long default because the add goes through the backend. The composer
        // must be gone and the item stored; created is set inside the lambda.
        if (!waitFor([&] { return !page()->composer() && (created = storedTitled(title)); })) {
            failed(QStringLiteral("the timed event was not created"));
            return std::nullopt;
        }
        // start_date is parsed as ISO and compared in local time, to match the slot clicked.
        // all_day defaults to true, so a row without the field fails the check.
        const Json row = backendRow(created->id);
        const QDateTime start =
            QDateTime::fromString(QString::fromStdString(row.value("start_date", std::string())), Qt::ISODate);
        if (row.value("all_day", true) || start.toLocalTime().time() != QTime(14, 0)) {
            failed(QStringLiteral("the backend holds the timed event wrongly"));
            return std::nullopt;
        }
        return created;
    }

    std::optional<CalendarItem> createAllDayEvent()
    {
        const QString title = m_name + QStringLiteral(" all day");
        // Tuesday's all-day cell may be full of the week's chips; its empty space asks the same.
        page()->addOn(page()->timeGrid()->dayAt(1));
        if (!waitFor([&] { return shown(u"calendarComposer.title"); }, screenTimeoutMs)) {
            failed(QStringLiteral("the all-day cell opened no composer"));
            return std::nullopt;
        }
        // The all-day flag is set before the title, and Add Event is clicked, unlike the Return
        // key used for the timed event.
        page()->composer()->setAllDay(true);
        page()->composer()->setTitle(title);
        if (!clickItem(QStringLiteral("calendarComposer.add"))) {
            failed(QStringLiteral("the composer has no Add Event"));
            return std::nullopt;
        }
        std::optional<CalendarItem> created;
        if (!waitFor([&] { return !page()->composer() && (created = storedTitled(title)); })) {
            failed(QStringLiteral("the all-day event was not created"));
            return std::nullopt;
        }
        // all_day defaults to false here, so a missing field counts as timed.
        if (!backendRow(created->id).value("all_day", false)) {
            failed(QStringLiteral("the backend holds the all-day event as timed"));
            return std::nullopt;
        }
        return created;
    }

    int editInPanel(const CalendarItem &item)
    {
        // Event blocks are named calendarBlock.ci- followed by the item's uppercase id.
        const QString block = QStringLiteral("calendarBlock.ci-") + UuidText::upper(item.id);
        if (!clickItem(block) || !waitFor([&] { return shown(u"calendarItemPanel"); }, screenTimeoutMs))
            return failed(QStringLiteral("a click on the event's block opened no panel"));
        MacCalendarItemPanelPresenter *panel = page()->itemPanel();
        // Two toggles before the first is answered: both people stay.
        panel->toggleAssignee(UuidText::upper(DemoBackend::theo));
        panel->toggleAssignee(UuidText::upper(DemoBackend::priya));
        // isIdle waits until the write queue has nothing pending for this item. Only then is the
        // backend row read, and it must hold exactly two assignee ids.
        if (!waitFor([&] { return page()->writes().isIdle(item.id); }))
            return failed(QStringLiteral("the assignee toggles were not answered"));
        const Json assignees = backendRow(item.id).value("assignee_ids", Json::array());
        if (assignees.size() != 2)
            return failed(QStringLiteral("two quick toggles did not keep both people: ")
                          + QString::fromStdString(assignees.dump()));

        panel->chooseProject(UuidText::upper(DemoBackend::websiteRelaunch));
        // Both the queue being idle and the panel showing the project are needed before the
        // backend row is read.
        if (!waitFor([&] { return page()->writes().isIdle(item.id) && panel->hasProject(); }))
            return failed(QStringLiteral("the event did not move into the project"));
        if (backendRow(item.id).value("project_id", Json()).is_null())
            return failed(QStringLiteral("the backend holds the event without its project"));
        panel->chooseNoProject();
        if (!waitFor([&] { return page()->writes().isIdle(item.id) && !panel->hasProject(); }))
            return failed(QStringLiteral("the event did not leave its project: ") + page()->toastMessage());
        if (!backendRow(item.id).value("project_id", Json()).is_null())
            return failed(QStringLiteral("the backend still holds the event in its project"));
        return 0;
    }

    int deleteEvent(const CalendarItem &item)
    {
        // A real click: nothing left in the window's overlay by an earlier sheet may take it.
        QQuickItem *button = nullptr;
        if (!waitFor([&] { return isShown(button = findItem(m_window, QStringLiteral("calendarItemPanel.delete"))); },
                     screenTimeoutMs))
            return failed(QStringLiteral("the panel shows no Delete"));
        click(m_window, button);
        // The page's confirm flag may be set before the sheet draws its button, hence the second
        // wait.
        if (!waitFor([&] { return page()->isDeleteConfirmPresented(); }, screenTimeoutMs))
            return failed(QStringLiteral("Delete asked for no confirmation"));
        if (!waitFor([&] { return shown(u"calendarPage.deleteConfirmation.accept"); }, screenTimeoutMs))
            return failed(QStringLiteral("the confirmation shows no Delete button"));
        if (!clickItem(QStringLiteral("calendarPage.deleteConfirmation.accept")))
            return failed(QStringLiteral("the confirmation has no Delete button"));
        // The view model must drop the item and the panel must close before the backend is asked
        // whether the row is gone.
        if (!waitFor([&] { return !vm().itemsById().contains(item.id) && !shown(u"calendarItemPanel"); }))
            return failed(QStringLiteral("the event was not deleted"));
        if (!backendRow(item.id).is_null())
            return failed(QStringLiteral("the backend still holds the deleted event"));
        return 0;
    }

    int revealFromNotification(const CalendarItem &item)
    {
        // Month scope, two steps ahead, moves the page away from the event, so the reveal has to
        // change both scope and date.
        page()->chooseScope(QStringLiteral("month"));
        page()->step(2);
        // The recipient is the signed-in user, so currentUserId is expected to hold a value at
        // this point.
        QVariantMap userInfo{{QStringLiteral("calendarItemId"), UuidText::upper(item.id)},
                             {QStringLiteral("recipientUserId"), UuidText::upper(*appServices().auth.currentUserId())}};
        appServices().push.handleNotificationActivation(userInfo);
        // page() is checked because the activation may re-select the calendar surface.
        if (!waitFor([&] {
                return page() && page()->scope() == u"day" && vm().focusedItemId() == item.id
                    && shown(u"calendarItemPanel");
            }))
            return failed(QStringLiteral("the notification did not reveal its event"));
        // Both dates are taken in the system's local zone, so an event near midnight is compared
        // by its local day.
        const QDate shownDay = page()->calendarModel().focusedDate().toQDateTime(QTimeZone::systemTimeZone()).date();
        const QDate eventDay = QDateTime::fromString(item.startDate, Qt::ISODate).toLocalTime().date();
        if (shownDay != eventDay)
            return failed(QStringLiteral("the reveal opened another day"));
        return 0;
    }

    void removeMarkedEvents()
    {
        auto service = DemoBackend::service();
        zelvor::testing::run(service->from(QStringLiteral("calendar_items"))
                                 .remove()
                                 .like(QStringLiteral("title"), m_name + u'*')
                                 .execute());
    }

    ZelvorMacApp &m_app;
    QQuickWindow *m_window;
    // Eight hex digits of a fresh UUID make the prefix different on each run, so runs sharing the
    // backend neither see nor delete each other's events.
    const QString m_name = QStringLiteral("Calendar e2e ") + QUuid::createUuid().toString(QUuid::Id128).left(8);
};

} // namespace

bool handles(const QString &scenario)
{
    return scenario == u"calendar";
}

// The scenario name is ignored; the temporary's destructor cleans up once run returns.
int run(ZelvorMacApp &app, QQuickWindow *window, const QString &)
{
    return CalendarScenario(app, window).run();
}

} // namespace calendar_scenarios
