/*
 * Drives the pipeline-board scenario against the running app and checks each UI step by querying
 * the demo backend directly. `run` hands the one known scenario to `board`. `board` seeds three
 * ranked tasks in `ren`'s lane and one in `DemoBackend::maya`'s lane, signs in as "pm" and opens
 * the board. It then reorders the lane by key and by drag, expands a card, adds a note, removes a
 * card, marks another as working, and leaves the page. Every seeded title starts with `m_name`,
 * and `removeMarkedTasks` matches on that prefix to delete this run's tasks and activity entries
 * when `board` returns.
 */
#include "PipelineScenarios.h"

#include "AppDriver.h"
#include "DemoRows.h"

#include "app/ZelvorMacApp.h"
#include "platform/foundation/UuidText.h"
#include "support/DemoBackend.h"
#include "ui/shell/MacShellController.h"
#include "ui/shell/MacSurface.h"

#include <QtTest/QTest>

#include <algorithm>

using namespace app_driver;
using zelvor::testing::DemoBackend;

namespace {

// Passed as the first argument of every failure report in this file.
constexpr auto pipelineProgram = "zelvor_e2e";
// The demo member whose lane only this scenario ranks tasks in.
const QUuid ren = QUuid(QStringLiteral("10000000-0000-4000-8000-000000000005"));

// Returns whatever `fail` returns; `board` passes that value on as its own result.
int pipelineFailed(const QString &reason)
{
    return fail(pipelineProgram, reason);
}

} // namespace

// `m_name` is "e2e-pipeline-" plus the first eight characters of a fresh UUID without braces, for
// example "e2e-pipeline-3f9a1c2b". The cleanup pattern is this name followed by a wildcard, so it
// is tied to this run's titles.
PipelineScenarios::PipelineScenarios(ZelvorMacApp &app, QQuickWindow *window)
    : m_app(app), m_window(window),
      m_name(QStringLiteral("e2e-pipeline-") + QUuid::createUuid().toString(QUuid::WithoutBraces).left(8))
{
}

bool PipelineScenarios::handles(const QString &scenario)
{
    return scenario == u"pipeline-board";
}

int PipelineScenarios::run(const QString &scenario)
{
    // Any name other than "pipeline-board" is reported as a failure rather than ignored.
    if (scenario == u"pipeline-board")
        return board();
    return pipelineFailed(QStringLiteral("no scenario ") + scenario);
}

int PipelineScenarios::board()
{
    // A scope guard: its destructor calls `removeMarkedTasks` on every return from `board`,
    // including each early failure return, so the seeded tasks are deleted whichever step fails.
    struct Removal {
        PipelineScenarios &scenarios;
        ~Removal() { scenarios.removeMarkedTasks(); }
    } removal{*this};
    // Positions 8e9, 8e9+1024 and 8e9+2048 make the stored ascending order first, second, third
    // before any move. The task in `maya`'s lane has its own rank rows under another `user_id`, so
    // sharing 8e9 does not mix the two lanes.
    const QUuid first = insertRankedTask(QStringLiteral(" first"), ren, 8e9);
    const QUuid second = insertRankedTask(QStringLiteral(" second"), ren, 8e9 + 1024);
    const QUuid third = insertRankedTask(QStringLiteral(" third"), ren, 8e9 + 2048);
    const QUuid own = insertRankedTask(QStringLiteral(" mine"), DemoBackend::maya, 8e9);
    // `storedOrder` compares against exactly these three ids and ignores any other rank rows `ren`
    // may have in the demo data.
    const QList<QUuid> mine{first, second, third};

    // From here on, `openPipeline` and `addNoteInPanel` report their own failures, so their
    // callers return 1 without a second report.
    if (!signInAs(m_window, QStringLiteral("pm")))
        return pipelineFailed(QStringLiteral("could not sign in as the manager"));
    if (!openPipeline())
        return 1;
    // Null when the board or its lanes model is missing, or when the lane never becomes visible.
    QQuickItem *lane = laneColumn(ren);
    if (!lane)
        return pipelineFailed(QStringLiteral("the board shows no lane for Ren"));
    const QString renId = UuidText::upper(ren);
    QQuickItem *chip = nullptr;
    // Assigning inside the lambda keeps the last item found, so it can be used once `waitFor`
    // succeeds; every lookup below follows this pattern.
    if (!waitFor([&] { return (chip = shownIn(lane, QStringLiteral("pipelinePage.reorderChip.") + renId)); }))
        return pipelineFailed(QStringLiteral("Ren's lane offers no Reorder chip"));
    // Clicking the chip enters reorder mode. The same chip is clicked again further down to leave
    // it, which brings back the normal card rows.
    click(m_window, chip);
    QQuickItem *thirdGrip = nullptr;
    const QString thirdGripName = QStringLiteral("pipelinePage.grip.") + UuidText::upper(third);
    if (!waitFor([&] { return (thirdGrip = shownIn(lane, thirdGripName)); }, screenTimeoutMs))
        return pipelineFailed(QStringLiteral("reorder mode shows no grip for the third card"));

    // The keyboard: the third card one place up.
    thirdGrip->forceActiveFocus(Qt::TabFocusReason);
    // The Up key goes to whichever item has focus, so the key is sent only after the grip reports
    // active focus.
    if (!waitFor([&] { return thirdGrip->hasActiveFocus(); }, screenTimeoutMs))
        return pipelineFailed(QStringLiteral("the grip takes no focus"));
    QTest::keyClick(m_window, Qt::Key_Up);
    // Up on the third card swaps it with its upper neighbour, giving first, third, second in the
    // backend.
    if (!waitFor([&] { return storedOrder(ren, mine) == QList<QUuid>{first, third, second}; }))
        return pipelineFailed(QStringLiteral("Up on the third card's grip did not move it above the second"));

    // The pointer: the first card dragged below every other card.
    QQuickItem *firstGrip = nullptr;
    const QString firstGripName = QStringLiteral("pipelinePage.grip.") + UuidText::upper(first);
    if (!waitFor([&] { return (firstGrip = shownIn(lane, firstGripName)); }, screenTimeoutMs))
        return pipelineFailed(QStringLiteral("reorder mode shows no grip for the first card"));
    QQuickItem *hint = nullptr;
    if (!waitFor([&] { return (hint = shownIn(lane, QStringLiteral("pipelinePage.reorderHint"))); }, screenTimeoutMs))
        return pipelineFailed(QStringLiteral("reorder mode shows no hint under its rows"));
    // The drag starts at the centre of the first card's grip, in scene coordinates. It ends at the
    // same x and the vertical middle of the hint shown beneath the rows, so the drop point lies
    // below every card.
    const QPoint from = firstGrip->mapToScene(QPointF(firstGrip->width() / 2, firstGrip->height() / 2)).toPoint();
    const QPoint to(from.x(), int(hint->mapToScene(QPointF(0, hint->height() / 2)).y()));
    QTest::mousePress(m_window, Qt::LeftButton, Qt::NoModifier, from);
    // The drag is sent as 12 moves 10 ms apart instead of one jump, so the drag handling sees
    // intermediate positions. Step 6, for example, is halfway between `from` and `to`.
    for (int step = 1; step <= 12; ++step) {
        QTest::mouseMove(m_window, from + (to - from) * step / 12);
        QTest::qWait(10);
    }
    QTest::mouseRelease(m_window, Qt::LeftButton, Qt::NoModifier, to);
    // Starting from first, third, second, moving the first card to the end must give third,
    // second, first.
    if (!waitFor([&] { return storedOrder(ren, mine) == QList<QUuid>{third, second, first}; }))
        return pipelineFailed(QStringLiteral("dragging the first card below the others did not put it last"));
    // The second click on the chip ends reorder mode, so the cards return under their
    // "cardRow.upNext" names.
    click(m_window, chip);

    // A card expands with its presence section.
    QQuickItem *card = nullptr;
    const QString cardName = QStringLiteral("pipelinePage.cardRow.upNext.") + UuidText::upper(second);
    if (!waitFor([&] { return (card = shownIn(lane, cardName)); }, screenTimeoutMs))
        return pipelineFailed(QStringLiteral("the second card is not shown after reorder mode ended"));
    // Clicking the card expands it; its presence section is named after the task id.
    click(m_window, card);
    if (!waitFor([&] { return shownIn(lane, QStringLiteral("pipelinePage.presence.") + UuidText::upper(second)); },
                 screenTimeoutMs))
        return pipelineFailed(QStringLiteral("the expanded card shows no presence section"));

    // Its task detail panel under the presence section takes a note to the backend.
    if (!addNoteInPanel(lane, second, QStringLiteral("Ask Ren about the copy")))
        return 1;

    // A card taken out of Ren's lane from its menu.
    click(m_window, card, Qt::RightButton);
    // The removal is the first "pipeline" entry of the card's context menu, which is searched for
    // in the whole window, not inside the lane.
    QQuickItem *remove = nullptr;
    const QString removeName = QStringLiteral("taskMenu.pipeline.0");
    if (!waitFor([&] { return (remove = findShown(m_window, removeName)); }, screenTimeoutMs))
        return pipelineFailed(QStringLiteral("the card's menu has no removal"));
    click(m_window, remove);
    // `storedOrder` only returns ids that still have a rank row for `ren`, so success means the
    // second task's row for this lane is gone.
    if (!waitFor([&] { return !storedOrder(ren, mine).contains(second); }))
        return pipelineFailed(QStringLiteral("the removal did not reach the backend"));

    // The manager marks her own card as being worked on.
    QQuickItem *ownLane = laneColumn(DemoBackend::maya);
    QQuickItem *ownCard = nullptr;
    const QString ownName = QStringLiteral("pipelinePage.cardRow.upNext.") + UuidText::upper(own);
    // `ownLane` is checked before polling, because `laneColumn` can return null.
    if (!ownLane || !waitFor([&] { return (ownCard = shownIn(ownLane, ownName)); }))
        return pipelineFailed(QStringLiteral("the manager's lane does not show her card"));
    click(m_window, ownCard, Qt::RightButton);
    QQuickItem *working = nullptr;
    const QString workingName = QStringLiteral("taskMenu.working");
    if (!waitFor([&] { return (working = findShown(m_window, workingName)); }, screenTimeoutMs))
        return pipelineFailed(QStringLiteral("the card's menu offers no working mark"));
    click(m_window, working);
    // First the backend must hold a working row for this task and `maya`. Then the lane must show
    // the card under its "card.working" name instead of "cardRow.upNext".
    if (!waitFor([&] { return storedWorking(own, DemoBackend::maya); }))
        return pipelineFailed(QStringLiteral("the working mark did not reach the backend"));
    if (!waitFor([&] {
            return shownIn(ownLane, QStringLiteral("pipelinePage.card.working.") + UuidText::upper(own)) != nullptr;
        }))
        return pipelineFailed(QStringLiteral("the marked card did not move to Working On It"));

    // Switches the shell to the activity surface and waits up to 10 s for the pipeline page to
    // disappear. The page is therefore torn down before the scope guard deletes its tasks.
    m_app.shell()->select(MacSurface(MacSurface::Kind::activity).id());
    if (!waitFor([this] { return !findItem(m_window, QStringLiteral("pipelinePage")); }, 10000))
        return pipelineFailed(QStringLiteral("the pipeline page stayed open"));
    drawFrames(m_window);
    return 0;
}

// Returns false only after reporting a failure. The text is typed into the focused field rather
// than set as a property, then committed with Return, and the task's stored notes must contain it.
bool PipelineScenarios::addNoteInPanel(QQuickItem *lane, const QUuid &task, const QString &note)
{
    QQuickItem *panel = nullptr;
    if (!waitFor([&] { return (panel = shownIn(lane, QStringLiteral("taskDetailPanel"))); }, screenTimeoutMs))
        return pipelineFailed(QStringLiteral("the expanded card shows no detail panel")) == 0;
    QQuickItem *add = nullptr;
    if (!waitFor([&] { return (add = shownIn(panel, QStringLiteral("panelSection.note.add"))) && add->isEnabled(); },
                 screenTimeoutMs))
        return pipelineFailed(QStringLiteral("the card's panel offers no new note")) == 0;
    // The panel still grows while its updates and files load: click again if the button moved.
    QQuickItem *field = nullptr;
    bool focused = false;
    // Each attempt scrolls the button into view, clicks it and waits for the input field to take
    // focus. The loop stops at the first success and gives up after three tries.
    for (int attempt = 0; attempt < 3 && !focused; ++attempt) {
        revealInLane(lane, add);
        click(m_window, add);
        focused = waitFor(
            [&] {
                field = findItemIn(panel, QStringLiteral("panelInputRow.field"));
                return field && field->hasActiveFocus();
            },
            screenTimeoutMs);
    }
    if (!focused)
        return pipelineFailed(QStringLiteral("the panel's note field did not take the focus")) == 0;
    // One key click per character sends the note as typed input.
    for (const QChar character : note)
        QTest::keyClick(m_window, character.toLatin1());
    QTest::keyClick(m_window, Qt::Key_Return);
    // `contains` accepts the note anywhere in the stored notes text, so any earlier notes on the
    // task do not matter.
    if (!waitFor([&] { return storedNotes(task).contains(note); }))
        return pipelineFailed(QStringLiteral("the note added in the card's panel did not reach the backend")) == 0;
    return true;
}

void PipelineScenarios::revealInLane(QQuickItem *lane, QQuickItem *item)
{
    // The person id is the last dot-separated part of the lane's object name:
    // "pipelinePage.lane.ABC" gives "ABC". It is used to find that lane's list.
    const QString personId = lane->objectName().section(u'.', -1);
    QQuickItem *list = findItemIn(lane, QStringLiteral("pipelinePage.laneList.") + personId);
    // If the list or the item is missing, nothing is scrolled.
    if (!list || !item)
        return;
    const QPointF at = item->mapToItem(list, QPointF(0, 0));
    // An item already inside the list's visible height is left where it is.
    if (at.y() >= 0 && at.y() + item->height() <= list->height())
        return;
    // Shifts `contentY` so the item's top lands a third of the way down the list. An item at y 900
    // in a list 600 high raises `contentY` by 900 − 200 = 700.
    list->setProperty("contentY", list->property("contentY").toDouble() + at.y() - list->height() / 3);
    // One frame is drawn so the new scroll position is laid out before the caller clicks.
    drawFrames(m_window, 1);
}

QString PipelineScenarios::storedNotes(const QUuid &task)
{
    auto service = DemoBackend::service();
    auto query = service->from(QStringLiteral("tasks"));
    query.select(QStringLiteral("notes")).eq(QStringLiteral("id"), task);
    const Json rows = zelvor::testing::run(service->rest().execute(query)).body.toJson();
    // Returns an empty string when the task has no row or its notes value is not a string, for
    // example null.
    if (!rows.is_array() || rows.empty() || !rows[0]["notes"].is_string())
        return {};
    return QString::fromStdString(rows[0]["notes"].get<std::string>());
}

bool PipelineScenarios::openPipeline()
{
    QQuickItem *row = nullptr;
    const QString rowName = QStringLiteral("sidebarRow.") + MacSurface(MacSurface::Kind::pipeline).id();
    // The pipeline's sidebar row is found by its surface id and may take up to 10 s to appear
    // after sign-in.
    if (!waitFor([&] { return isShown(row = findItem(m_window, rowName)); }, 10000))
        return pipelineFailed(QStringLiteral("the sidebar does not show the Team Pipeline")) == 0;
    click(m_window, row);
    // `page()` is looked up again on each poll, because the page object exists only once the
    // surface is open. It must also report "board" as its content.
    if (!waitFor([this] { return page() && page()->property("content").toString() == u"board"; }))
        return pipelineFailed(QStringLiteral("the Team Pipeline did not show its board")) == 0;
    return true;
}

QObject *PipelineScenarios::page() const
{
    QQuickItem *view = findItem(m_window, QStringLiteral("pipelinePage"));
    // The page object is read from the view's "page" property; it is null while the view is not in
    // the window.
    return view ? qvariant_cast<QObject *>(view->property("page")) : nullptr;
}

QQuickItem *PipelineScenarios::shownIn(QQuickItem *root, const QString &name) const
{
    QQuickItem *item = findItemIn(root, name);
    // Returns null both when the item is missing and when it is not shown, so polling on it
    // succeeds only once the item is visible.
    return isShown(item) ? item : nullptr;
}

QQuickItem *PipelineScenarios::laneColumn(const QUuid &person)
{
    QQuickItem *board = findItem(m_window, QStringLiteral("pipelinePage.board"));
    // The lanes come from the page's "lanes" property as an item model; either it or the board
    // missing gives null.
    auto *lanes =
        page() ? qobject_cast<QAbstractItemModel *>(qvariant_cast<QObject *>(page()->property("lanes"))) : nullptr;
    if (!board || !lanes)
        return nullptr;
    const QString name = QStringLiteral("pipelinePage.lane.") + UuidText::upper(person);
    QQuickItem *column = nullptr;
    // On each poll, the model row whose `UserRole + 1` value equals the person's upper-case id is
    // scrolled into view on the board. The column is then looked up by name. The value of
    // `waitFor` is not used, so the caller gets the last lookup.
    waitFor([&] {
        for (int row = 0; row < lanes->rowCount(); ++row) {
            if (lanes->index(row, 0).data(Qt::UserRole + 1).toString() == UuidText::upper(person)) {
                QMetaObject::invokeMethod(board, "positionViewAtIndex", Q_ARG(int, row), Q_ARG(int, 0));
                break;
            }
        }
        return isShown(column = findItemIn(board, name));
    });
    return column;
}

QUuid PipelineScenarios::insertRankedTask(const QString &suffix, const QUuid &person, double position)
{
    // The title is `m_name` plus the suffix, for example "e2e-pipeline-3f9a1c2b first", so the
    // cleanup prefix matches it. The task goes into the `websiteRelaunch` project, assigned to
    // `person`.
    Json task = demo_rows::task(m_name + suffix, DemoBackend::websiteRelaunch);
    task["assignee_ids"] = Json::array({UuidText::lowerUtf8(person)});
    const QUuid id = demo_rows::insert(QStringLiteral("tasks"), task);
    auto service = DemoBackend::service();
    // The rank row ties the task to that person's lane at `position`, with `maya` as the one who
    // set it. All ids are written in lower case.
    Json rank{{"task_id", UuidText::lowerUtf8(id)},
              {"user_id", UuidText::lowerUtf8(person)},
              {"position", position},
              {"set_by", UuidText::lowerUtf8(DemoBackend::maya)}};
    zelvor::testing::run(service->from(QStringLiteral("task_pipeline_ranks")).insert(rank).execute());
    return id;
}

QList<QUuid> PipelineScenarios::storedOrder(const QUuid &person, const QList<QUuid> &tasks)
{
    auto service = DemoBackend::service();
    auto query = service->from(QStringLiteral("task_pipeline_ranks"));
    query.select().eq(QStringLiteral("user_id"), person);
    const Json rows = zelvor::testing::run(service->rest().execute(query)).body.toJson();
    QList<std::pair<double, QUuid>> ranked;
    // Rows whose task id does not parse or is not in `tasks` are skipped.
    for (const Json &row : rows) {
        const std::optional<QUuid> task = UuidText::parse(QString::fromStdString(row["task_id"].get<std::string>()));
        if (task && tasks.contains(*task))
            ranked.append({row["position"].get<double>(), *task});
    }
    // The sort is ascending by position, with ties broken by UUID through the pair's comparison.
    // Rows at positions 10, 30 and 20 for first, second and third give first, third, second. An
    // empty result means none of the tasks has a rank row.
    std::sort(ranked.begin(), ranked.end());
    QList<QUuid> order;
    for (const auto &[position, task] : ranked)
        order.append(task);
    return order;
}

bool PipelineScenarios::storedWorking(const QUuid &task, const QUuid &person)
{
    auto service = DemoBackend::service();
    auto query = service->from(QStringLiteral("task_pipeline_working"));
    query.select().eq(QStringLiteral("task_id"), task).eq(QStringLiteral("user_id"), person);
    const Json rows = zelvor::testing::run(service->rest().execute(query)).body.toJson();
    // True when at least one row matches both the task and the person.
    return rows.is_array() && !rows.empty();
}

void PipelineScenarios::removeMarkedTasks()
{
    auto service = DemoBackend::service();
    // The pattern is `m_name` followed by a wildcard. Activity entries whose `target_name` matches
    // are deleted first, then tasks whose title matches.
    const QString pattern = m_name + u'*';
    zelvor::testing::run(
        service->from(QStringLiteral("activity_log")).remove().like(QStringLiteral("target_name"), pattern).execute());
    zelvor::testing::run(
        service->from(QStringLiteral("tasks")).remove().like(QStringLiteral("title"), pattern).execute());
}
