// Sends 1,000 task inserts through the local backend and times each one from its commit to its
// arrival at a realtime subscriber: once paced at 1,000 changes a second, once as a single
// burst. Prints p50, p99 and the highest latency, and the throughput the subscriber saw.
//
//   realtime_latency_bench                 starts a backend of its own in the build folder
//   ZELVOR_BENCH_BACKEND_DIR=DIR realtime_latency_bench   uses one that runs already
#include "DatabaseConnections.h"
#include "GatewaySettings.h"
#include "LocalBackend.h"
#include "RoleTransaction.h"
#include "realtime/PhoenixMessage.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QJsonArray>
#include <QProcess>
#include <QTimer>
#include <QWebSocket>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <mutex>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
// The number of inserts in each run, which is also the size of both time tables and the highest
// title index a subscriber message may carry.
constexpr int changeCount = 1000;

// The timings of one run, indexed by the task's title number; the writer thread fills committed
// and the socket handler on the main thread fills arrived, so both take the lock.
struct Run {
    std::vector<Clock::time_point> committed = std::vector<Clock::time_point>(changeCount);
    // Starts as default time points; an entry still at that value after the wait means the change
    // never arrived, and the loop in measure skips it.
    std::vector<Clock::time_point> arrived = std::vector<Clock::time_point>(changeCount);
    std::mutex lock;
};

// Runs the backend script under bash, with the system environment plus the gateway binary's path,
// and forwards its stderr. It waits up to 180 s and reports success only for a normal exit with
// code 0.
bool runScript(const QStringList &arguments)
{
    QProcess process;
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("ZELVOR_GATEWAY_BIN"), QStringLiteral(ZELVOR_GATEWAY_BIN));
    process.setProcessEnvironment(env);
    process.start(QStringLiteral("bash"),
                  QStringList{QStringLiteral(ZELVOR_SOURCE_DIR "/scripts/backend.sh")} + arguments);
    process.waitForFinished(180000);
    return process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}

void writeRows(QSqlDatabase db, const QString &projectId, Run &run, bool paced);

// Inserts the tasks from a thread of its own, over its own connection, noting each commit.
void write(const GatewaySettings &settings, const QString &projectId, Run &run, bool paced)
{
    // The connection is opened here, inside the writer thread, because a Qt SQL connection may
    // only be used from the thread that created it.
    DatabaseConnections database(settings);
    writeRows(database.connection(DatabaseConnections::Kind::Admin), projectId, run, paced);
    // Drops the admin connection before the object that owns it goes out of scope.
    database.discard(DatabaseConnections::Kind::Admin);
}

void writeRows(QSqlDatabase db, const QString &projectId, Run &run, bool paced)
{
    // Paced sends are scheduled against this one start, so a late insert does not push back the
    // ones after it: insert 250 waits until 250 ms after start.
    const auto start = Clock::now();
    if (!paced)
        RoleTransaction::run(db, QStringLiteral("begin"), {});
    for (int i = 0; i < changeCount; ++i) {
        if (paced)
            std::this_thread::sleep_until(start + std::chrono::microseconds(1000 * i));
        RoleTransaction::run(db, QStringLiteral("insert into public.tasks (title, project_id) values (?, ?::uuid)"),
                             {QString::number(i), projectId});
        // Paced inserts commit one by one, so each gets its own commit time, taken after the
        // insert returns.
        if (paced) {
            std::lock_guard guard(run.lock);
            run.committed[i] = Clock::now();
        }
    }
    if (!paced) {
        RoleTransaction::run(db, QStringLiteral("commit"), {});
        std::lock_guard guard(run.lock);
        // After the single commit every row shares the same commit time, so burst latencies all
        // count from that moment.
        std::fill(run.committed.begin(), run.committed.end(), Clock::now());
    }
}

// Takes the sample at the rounded rank p·(n−1). With 1,000 values, p 0.99 gives 989.01 + 0.5, so
// index 989; p 0.5 gives index 500; p 1.0 gives 999, the highest. Takes the vector by value so the
// caller's order is kept.
double percentile(std::vector<double> values, double p)
{
    std::sort(values.begin(), values.end());
    const auto index = static_cast<size_t>(p * static_cast<double>(values.size() - 1) + 0.5);
    return values[std::min(index, values.size() - 1)];
}

bool measure(const char *name, const LocalBackend &backend, const GatewaySettings &settings,
             const LocalBackend::User &user, const QString &projectId, bool paced)
{
    Run run;
    std::atomic<int> received = 0;
    QWebSocket socket;
    // Marks the arrival time of each postgres_changes message by the number in its record's title,
    // and counts every such message toward the wait below.
    QObject::connect(&socket, &QWebSocket::textMessageReceived, [&](const QString &text) {
        const auto m = PhoenixMessage::decode(text.toUtf8());
        if (!m || m->event != QLatin1String("postgres_changes"))
            return;
        const int i = m->payload.value("data").toObject().value("record").toObject().value("title").toString().toInt();
        if (i >= 0 && i < changeCount) {
            std::lock_guard guard(run.lock);
            run.arrived[i] = Clock::now();
        }
        ++received;
    });
    // The socket URL asks for protocol version 2.0.0, which uses the array message format of the
    // join below.
    socket.open(QUrl(backend.wsUrl + "/realtime/v1/websocket?vsn=2.0.0&apikey=" + backend.anonKey));
    bool joined = false;
    QObject::connect(&socket, &QWebSocket::connected, [&] {
        const QJsonObject payload{
            {"access_token", user.accessToken},
            {"config",
             QJsonObject{{"postgres_changes",
                          QJsonArray{QJsonObject{{"event", "INSERT"}, {"schema", "public"}, {"table", "tasks"}}}}}}};
        // A join in array form: join reference, reference, topic, event, payload. The payload
        // carries the user's access token and asks for INSERTs on public.tasks.
        socket.sendTextMessage(QString::fromUtf8(
            QJsonDocument(QJsonArray{"1", "1", "realtime:rt-tasks:" + user.id.toUpper(), "phx_join", payload})
                .toJson(QJsonDocument::Compact)));
    });
    // A second handler on the same signal; it only watches for the reply that confirms the
    // subscription.
    QObject::connect(&socket, &QWebSocket::textMessageReceived, [&](const QString &text) {
        if (text.contains(QLatin1String("Subscribed to PostgreSQL")))
            joined = true;
    });
    QElapsedTimer waited;
    waited.start();
    // Runs the event loop in 10 ms slices for up to 10 s, since the socket's signals are only
    // delivered while events are processed.
    while (!joined && waited.elapsed() < 10000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    if (!joined) {
        std::fprintf(stderr, "%s: could not subscribe\n", name);
        return false;
    }

    // Taken before the writer thread starts, so throughput covers thread start, every insert and
    // delivery.
    const auto started = Clock::now();
    std::thread writer(write, std::cref(settings), projectId, std::ref(run), paced);
    waited.restart();
    // Waits up to 60 s for all changes. It stops early only when every message has been counted,
    // so a lost change costs the whole timeout.
    while (received < changeCount && waited.elapsed() < 60000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    // Joined only after the wait, so the commit times are complete before the latencies are read.
    writer.join();

    std::vector<double> latencies;
    Clock::time_point last = started;
    for (int i = 0; i < changeCount; ++i) {
        if (run.arrived[i] == Clock::time_point{})
            continue;
        latencies.push_back(std::chrono::duration<double, std::milli>(run.arrived[i] - run.committed[i]).count());
        last = std::max(last, run.arrived[i]);
    }
    if (latencies.empty()) {
        std::fprintf(stderr, "%s: no change arrived\n", name);
        return false;
    }
    // Example: 1,000 arrivals, the last 1.25 s after started, gives 800 changes/s.
    const double seconds = std::chrono::duration<double>(last - started).count();
    std::printf("%-28s received %4zu/%d  p50 %7.2f ms  p99 %7.2f ms  max %7.2f ms  throughput %7.0f changes/s\n", name,
                latencies.size(), changeCount, percentile(latencies, 0.5), percentile(latencies, 0.99),
                percentile(latencies, 1.0), static_cast<double>(latencies.size()) / seconds);
    // The run passes only when every insert arrived.
    return static_cast<int>(latencies.size()) == changeCount;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QString dir = qEnvironmentVariable("ZELVOR_BENCH_BACKEND_DIR");
    // Without a given folder the bench starts, and later stops and deletes, a backend of its own.
    const bool ownBackend = dir.isEmpty();
    if (ownBackend) {
        // A short path: the database's socket path has a length limit.
        dir =
            QDir::temp().absoluteFilePath(QStringLiteral("zelvor-rt-bench-%1").arg(QCoreApplication::applicationPid()));
        if (!runScript({QStringLiteral("start"), QStringLiteral("--dir"), dir, QStringLiteral("--seed"),
                        QStringLiteral("none")})) {
            std::fprintf(stderr, "could not start the local backend\n");
            return 1;
        }
    }
    // The chosen folder, own or given, is exported under the test variable's name before the
    // backend objects below are made.
    qputenv("ZELVOR_TEST_BACKEND_DIR", dir.toUtf8());

    bool ok = false;
    try {
        const LocalBackend backend;
        const GatewaySettings settings = GatewaySettings::load(dir + QStringLiteral("/settings.json"));
        const QString organization = backend.createOrganization();
        const LocalBackend::User user = backend.createUser(QStringLiteral("Bench Subscriber"), organization);
        const QString project = backend.createProject(organization, user.id);
        std::printf("%d task inserts, one subscriber (row visibility checked under its role)\n", changeCount);
        ok = measure("paced at 1,000 changes/s", backend, settings, user, project, true);
        // The burst runs even after a failed paced run; "&& ok" keeps that earlier failure in the
        // result.
        ok = measure("one burst in one commit", backend, settings, user, project, false) && ok;
    } catch (const std::exception &e) {
        std::fprintf(stderr, "benchmark failed: %s\n", e.what());
    }
    // Reached after an exception too, so a backend of its own is always stopped and its folder
    // removed.
    if (ownBackend) {
        runScript({QStringLiteral("stop"), QStringLiteral("--dir"), dir});
        QDir(dir).removeRecursively();
    }
    return ok ? 0 : 1;
}
