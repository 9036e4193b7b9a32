/*
 * Seeds three marked tasks at the bottom of Priya's lane in the demo backend, loads a signed-in
 * session, and builds the team pipeline view model and the Mac pipeline page over it. It then
 * reports ids and orders back to QML as upper-case strings. open() runs once and must come before
 * page() or laneOrder() hold anything; pipelinePageParts calls it when the engine asks first. The
 * manual clock and timers are shared with the board, so time moves only when a test moves it. The
 * destructor drops the page and then the board, settles the session, and deletes every task whose
 * title begins with the marker.
 */
#include "PipelineLaneFixture.h"

#include "support/DemoBackend.h"

#include "platform/foundation/Json.h"
#include "platform/foundation/SystemClock.h"
#include "platform/foundation/UuidText.h"
#include "ui/pipeline/MacPipelineView.h"
#include "viewmodels/pipeline/TeamPipelineViewModelFactory.h"

#include <algorithm>

using zelvor::testing::DemoBackend;

// The clock starts at the real time but only advances by hand, and the timers run off that same
// clock. The marker takes ten characters of a fresh UUID, so titles from one fixture differ from
// another's.
PipelineLaneFixture::PipelineLaneFixture()
    : m_clock(std::make_shared<ManualClock>(SystemClock().now())),
      m_timers(std::make_shared<zelvor::async::ManualTimerSource>(m_clock.get())),
      m_marker(QStringLiteral("Lane check ") + QUuid::createUuid().toString(QUuid::Id128).left(10))
{
}

PipelineLaneFixture::~PipelineLaneFixture()
{
    // The page goes before the board, since the page was built over the board. The session then
    // settles before any backend rows are deleted.
    m_page.reset();
    m_board.reset();
    m_session.settle();
    auto service = DemoBackend::service();
    // The trailing '*' lets the pattern match any suffix, so all three cards (" first", " second",
    // " third") are removed.
    zelvor::testing::run(
        service->from(QStringLiteral("tasks")).remove().like(QStringLiteral("title"), m_marker + u'*').execute());
}

QObject *PipelineLaneFixture::page() const
{
    return m_page.get();
}

QString PipelineLaneFixture::userId() const
{
    // The id is upper-case text, the same form taskIds, laneOrder and storedOrder return.
    return UuidText::upper(m_session.userId());
}

QString PipelineLaneFixture::personId() const
{
    return UuidText::upper(DemoBackend::priya);
}

QStringList PipelineLaneFixture::taskIds() const
{
    QStringList ids;
    for (const QUuid &task : m_tasks)
        ids.append(UuidText::upper(task));
    return ids;
}

// Inserts a task in the website relaunch project assigned to Priya, then a rank row at the given
// position in Priya's pipeline, set by Maya. Ids are written lower-case.
QUuid PipelineLaneFixture::insertRankedTask(const QString &suffix, double position)
{
    const QUuid id = QUuid::createUuid();
    const Json task{{"id", UuidText::lowerUtf8(id)},
                    {"title", (m_marker + suffix).toStdString()},
                    {"project_id", UuidText::lowerUtf8(DemoBackend::websiteRelaunch)},
                    {"assignee_ids", Json::array({UuidText::lowerUtf8(DemoBackend::priya)})}};
    auto service = DemoBackend::service();
    zelvor::testing::run(service->from(QStringLiteral("tasks")).insert(task).execute());
    const Json rank{{"task_id", UuidText::lowerUtf8(id)},
                    {"user_id", UuidText::lowerUtf8(DemoBackend::priya)},
                    {"position", position},
                    {"set_by", UuidText::lowerUtf8(DemoBackend::maya)}};
    zelvor::testing::run(service->from(QStringLiteral("task_pipeline_ranks")).insert(rank).execute());
    return id;
}

void PipelineLaneFixture::open()
{
    // This guard makes a second open a no-op, so no extra cards are inserted and no second page is
    // built.
    if (m_page)
        return;
    // Far below the lane's other cards, so these three are its last.
    m_tasks = {insertRankedTask(QStringLiteral(" first"), 9e9), insertRankedTask(QStringLiteral(" second"), 9e9 + 1024),
               insertRankedTask(QStringLiteral(" third"), 9e9 + 2048)};
    // The tasks go in before the workspace loads, so the load already sees them.
    m_session.loadWorkspace();

    TeamPipelineServices board;
    board.client = &m_session.client();
    board.currentUserId = m_session.currentUserId();
    board.directory = &m_session.directory();
    board.notifications = &m_session.notifications();
    board.realtime = &m_session.realtime();
    board.clock = m_clock;
    // The lambda holds its own shared copy of the clock, so each calendar context it makes reads
    // the same manual time, in Berlin time with English text and weeks starting on Monday.
    board.calendar = [c = m_clock] {
        return CalendarContext(QTimeZone("Europe/Berlin"), QLocale(QLocale::English), Qt::Monday, c);
    };
    board.timers = m_timers;
    const QUuid user = m_session.userId();
    m_board = makeTeamPipelineViewModel(m_session.store(), user, std::move(board));
    m_page = std::make_unique<MacPipelineView>(pipelinePageParts(user));
    // Tells QML that page and taskIds now hold values, since both properties notify on this
    // signal.
    emit opened();
}

MacPipelineView::Parts PipelineLaneFixture::pipelinePageParts(const QUuid &user)
{
    // open() sets m_board before it calls back here, so this branch runs only when the engine asks
    // before any open and cannot recurse.
    if (!m_board)
        open();
    return MacPipelineView::Parts{user, m_board, &m_session.store(), &m_session.directory(), nullptr, nullptr};
}

// Keeps only the fixture's three tasks and preserves their relative order, so other cards in the
// lane are left out.
QStringList PipelineLaneFixture::inOrder(const QList<QUuid> &order) const
{
    QStringList ids;
    for (const QUuid &task : order) {
        if (m_tasks.contains(task))
            ids.append(UuidText::upper(task));
    }
    return ids;
}

QStringList PipelineLaneFixture::laneOrder() const
{
    QList<QUuid> order;
    // Before open there is no board, so the result is an empty list.
    if (m_board) {
        for (const PersonPipeline &lane : m_board->lanes()) {
            if (lane.person.id != DemoBackend::priya)
                continue;
            for (const PipelineEntry &entry : lane.upNext)
                order.append(entry.task.id);
        }
    }
    return inOrder(order);
}

// Reads every rank row of Priya's pipeline straight from the backend, orders the rows by position,
// and keeps the fixture's tasks. Rows whose task_id does not parse are skipped.
QStringList PipelineLaneFixture::storedOrder() const
{
    auto service = DemoBackend::service();
    auto query = service->from(QStringLiteral("task_pipeline_ranks"));
    query.select().eq(QStringLiteral("user_id"), DemoBackend::priya);
    const Json rows = zelvor::testing::run(service->rest().execute(query)).body.toJson();
    QList<std::pair<double, QUuid>> ranked;
    for (const Json &row : rows) {
        const std::optional<QUuid> task = UuidText::parse(QString::fromStdString(row["task_id"].get<std::string>()));
        if (task)
            ranked.append({row["position"].get<double>(), *task});
    }
    // Pairs sort by position first, and two equal positions fall back to comparing the task ids.
    std::sort(ranked.begin(), ranked.end());
    QList<QUuid> order;
    for (const auto &[position, task] : ranked)
        order.append(task);
    return inOrder(order);
}
