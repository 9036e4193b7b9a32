/*
 * Drives the Check-ins page as the manager, checking each step against the backend. A check-in by
 * DemoBackend::theo dated yesterday is first inserted straight into the backend. run then signs
 * in, steps back to yesterday, posts a check-in and a follow-up through the composer, and deletes
 * Theo's check-in through its context menu and confirmation. Every message begins with m_marker,
 * so backendMessages counts only this run's rows and the destructor removes them.
 */
#include "CheckInScenarios.h"

#include "AppDriver.h"
#include "ScenarioFailure.h"
#include "support/DemoBackend.h"

#include "app/ZelvorMacApp.h"
#include "platform/foundation/Json.h"
#include "platform/foundation/UuidText.h"
#include "services/workspace/CheckInRepository.h"
#include "ui/checkins/MacCheckInsPage.h"
#include "ui/shell/MacShellController.h"
#include "ui/shell/MacSurface.h"

#include <QtCore/QDateTime>
#include <QtTest/QTest>

namespace check_in_scenarios {

namespace {

using namespace app_driver;
using zelvor::testing::DemoBackend;

using e2e::failed;

class CheckInScenario {
public:
    CheckInScenario(ZelvorMacApp &app, QQuickWindow *window) : m_app(app), m_window(window) { }
    // Runs on every way out of run, so the inserted row and the posted check-in are removed even
    // when a step fails.
    ~CheckInScenario() { removeMarkedCheckIns(); }

    int run()
    {
        // Theo's check-in of yesterday, for the manager to delete.
        const QString yesterday = CheckInRepository::localCalendarDate(
            *Timestamp::fromQDateTime(QDateTime::currentDateTimeUtc().addDays(-1)));
        // The row's message carries the marker, so cleanup removes it even if the deletion step
        // never runs.
        Json row{{"id", UuidText::lowerUtf8(m_theirs)},
                 {"user_id", UuidText::lowerUtf8(DemoBackend::theo)},
                 {"organization_name", "Harborview Studio"},
                 {"message", (m_marker + QStringLiteral(" Theo's plan")).toStdString()},
                 {"local_calendar_date", yesterday.toStdString()}};
        zelvor::testing::run(DemoBackend::service()->from(QStringLiteral("check_ins")).insert(row).execute());

        if (!signInAs(m_window, QStringLiteral("pm")))
            return failed(QStringLiteral("the manager could not sign in"));
        m_app.shell()->select(MacSurface(MacSurface::Kind::checkIns).id());
        if (!waitFor([&] { return page() && page()->content() == u"page"; }))
            return failed(QStringLiteral("the Check-ins page did not show today"));
        if (!clickItem(QStringLiteral("checkInsPage.previousDay")))
            return failed(QStringLiteral("the day header has no previous-day button"));
        const QString theirsRow = QStringLiteral("checkInRow.") + UuidText::upper(m_theirs);
        // This wait uses the long default, since the day's rows come from the backend.
        if (!waitFor([&] { return isShown(findItem(m_window, theirsRow)); }))
            return failed(QStringLiteral("yesterday did not show Theo's check-in"));
        // "Check in" means the manager has no check-in of that day yet; once one is posted the
        // label becomes "Send update".
        if (page()->submitLabel() != u"Check in")
            return failed(QStringLiteral("the manager already checked in yesterday"));

        if (const int status = post(m_marker + QStringLiteral(" first"), QStringLiteral("the check-in")))
            return status;
        // Two marked messages means Theo's row and the manager's new check-in.
        if (!waitFor([&] { return ownCheckIn() && backendMessages(QStringLiteral("check_ins")).size() == 2; }))
            return failed(QStringLiteral("the check-in did not reach the backend"));
        if (page()->submitLabel() != u"Send update" || !page()->draft().isEmpty())
            return failed(QStringLiteral("the composer did not turn to follow-ups"));
        if (const int status = post(m_marker + QStringLiteral(" follow-up"), QStringLiteral("the follow-up")))
            return status;
        // The follow-up must appear both as the one update on the manager's check-in and as the
        // only marked message in check_in_updates.
        if (!waitFor([&] {
                const std::optional<CheckIn> mine = ownCheckIn();
                return mine && mine->updates && mine->updates->size() == 1
                    && backendUpdates() == QStringList{m_marker + QStringLiteral(" follow-up")};
            }))
            return failed(QStringLiteral("the follow-up did not reach the backend"));

        // Deleting someone else's check-in: the manager may, after the confirmation.
        // The list shows Theo's row whole: the composer's check-in may have pushed it down.
        QMetaObject::invokeMethod(findItem(m_window, QStringLiteral("checkInsPage.list")), "positionViewAtIndex",
                                  Q_ARG(int, page()->rows()->rowOf(UuidText::upper(m_theirs))), Q_ARG(int, 1));
        // Gives the list frames to lay itself out at its new position before the row's time column
        // is looked up and clicked.
        drawFrames(m_window);
        // The time column takes the right click (the message beside it is selectable text).
        click(m_window, findItem(m_window, theirsRow + QStringLiteral(".time")), Qt::RightButton);
        // The context menu's Delete is waited for, since the menu opens only after the right
        // click.
        if (!clickItem(theirsRow + QStringLiteral(".menu.delete")))
            return failed(QStringLiteral("Theo's check-in offers the manager no deletion"));
        if (!clickItem(QStringLiteral("checkInsPage.deleteAlert.accept")))
            return failed(QStringLiteral("the deletion asked for no confirmation"));
        // Only the manager's own check-in may remain marked on the backend.
        if (!waitFor([&] { return backendMessages(QStringLiteral("check_ins")).size() == 1; }))
            return failed(QStringLiteral("Theo's check-in is still on the backend"));
        // rowOf is negative when the page no longer lists the row.
        if (page()->hasError() || page()->rows()->rowOf(UuidText::upper(m_theirs)) >= 0)
            return failed(QStringLiteral("the deletion did not go through on screen: ") + page()->errorMessage());
        settleBeforeQuit();
        return 0;
    }

private:
    MacCheckInsPage *page() const
    {
        QQuickItem *view = findItem(m_window, QStringLiteral("checkInsPage"));
        return view ? qobject_cast<MacCheckInsPage *>(qvariant_cast<QObject *>(view->property("page"))) : nullptr;
    }

    // Uses findShown, so a hidden item of the same name elsewhere does not block the click.
    bool clickItem(const QString &name)
    {
        QQuickItem *item = nullptr;
        if (!waitFor([&] { return isShown(item = findShown(m_window, name)); }, screenTimeoutMs))
            return false;
        click(m_window, item);
        return true;
    }

    // Clicks the field for the keyboard focus, types the text, waits until the page allows
    // sending, then clicks send. It returns 0 without waiting for the backend; the callers wait.
    int post(const QString &text, const QString &what)
    {
        if (!clickItem(QStringLiteral("checkInsPage.composer.field")))
            return failed(QStringLiteral("the composer has no field"));
        typeText(m_window, text);
        if (!waitFor([&] { return page()->canSubmit(); }, screenTimeoutMs))
            return failed(QStringLiteral("the composer did not take ") + what);
        if (!clickItem(QStringLiteral("checkInsPage.composer.submit")))
            return failed(QStringLiteral("the composer has no send button"));
        return 0;
    }

    // The first entry by the DemoBackend::maya user whose message carries this run's marker.
    std::optional<CheckIn> ownCheckIn() const
    {
        for (const CheckIn &checkIn : page()->model().entries()) {
            if (checkIn.userId == DemoBackend::maya && checkIn.message.startsWith(m_marker))
                return checkIn;
        }
        return std::nullopt;
    }

    // Both tables are queried by their message column, with the marker followed by * as the
    // pattern.
    QStringList backendMessages(const QString &table) const
    {
        const auto response = zelvor::testing::run(DemoBackend::service()
                                                       ->from(table)
                                                       .select(QStringLiteral("message"))
                                                       .like(QStringLiteral("message"), m_marker + u'*')
                                                       .execute());
        QStringList messages;
        for (const auto &item : response.body.toJson())
            messages.append(QString::fromStdString(item.at("message").get<std::string>()));
        return messages;
    }
    QStringList backendUpdates() const { return backendMessages(QStringLiteral("check_in_updates")); }

    // Deletes from check_ins every row whose message matches the marker pattern, Theo's row
    // included if it was never deleted.
    void removeMarkedCheckIns()
    {
        zelvor::testing::run(DemoBackend::service()
                                 ->from(QStringLiteral("check_ins"))
                                 .remove()
                                 .like(QStringLiteral("message"), m_marker + u'*')
                                 .execute());
    }

    ZelvorMacApp &m_app;
    QQuickWindow *m_window;
    const QString m_marker = QStringLiteral("E2E check-in ") + QUuid::createUuid().toString(QUuid::Id128).left(8);
    // A fresh id for the inserted check-in, also used to name its row on screen.
    const QUuid m_theirs = QUuid::createUuid();
};

} // namespace

bool handles(const QString &scenario)
{
    return scenario == u"check-ins";
}

// The scenario name is ignored; the destructor cleans up once run returns.
int run(ZelvorMacApp &app, QQuickWindow *window, const QString &)
{
    return CheckInScenario(app, window).run();
}

} // namespace check_in_scenarios
