// Our side of the client load benchmark: signs in, then times loading every task row of a
// project through the backend client, decoding each row's fields strictly, and prints one JSON
// line like the peer script: the best time in milliseconds, the best of our own time after the
// answer's last byte arrived, and the memory the loads added.
//   zelvor_client_load_bench <settings.json> <email> <password> <project id> <runs>

#include "platform/async/BlockingWait.h"
#include "platform/backend/BackendClient.h"
#include "platform/foundation/JsonObjectReader.h"
#include "platform/foundation/SystemClock.h"

#include <QCoreApplication>
#include <QCoro/QCoroNetworkReply>
#include <QElapsedTimer>
#include <QFile>
#include <QNetworkAccessManager>
#include <QNetworkReply>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <string>

using namespace zelvor::backend;

namespace {

// The resident set of the process now, and its peak so far, in bytes.
qint64 statusBytes(const char *field)
{
    std::ifstream status("/proc/self/status");
    std::string line;
    const std::string prefix = std::string(field) + ":";
    while (std::getline(status, line)) {
        if (line.rfind(prefix, 0) == 0)
            return std::stoll(line.substr(prefix.size())) * 1024;
    }
    return 0;
}

// The fields a task row carries, read the way the client's row types read them.
struct BenchTask {
    QUuid id;
    QString title;
    QUuid projectId;
    QList<QUuid> assigneeIds;
    bool isCompleted = false;
    bool isPriority = false;
    double position = 0;
    std::optional<QString> description;
    std::optional<QString> notes;
    std::optional<QString> subtasks;
    std::optional<Timestamp> dueDate;
    Timestamp createdAt;
};

BenchTask decodeTask(const JsonView &row)
{
    const JsonObjectReader reader(row, TimestampFormat::backendText);
    BenchTask task;
    task.id = reader.required<QUuid>("id");
    task.title = reader.required<QString>("title");
    task.projectId = reader.required<QUuid>("project_id");
    task.assigneeIds = reader.optional<QList<QUuid>>("assignee_ids").value_or(QList<QUuid>{});
    task.isCompleted = reader.optional<bool>("is_completed").value_or(false);
    task.isPriority = reader.optional<bool>("is_priority").value_or(false);
    task.position = reader.optional<double>("position").value_or(0);
    task.description = reader.optional<QString>("description");
    task.notes = reader.optional<QString>("notes");
    task.subtasks = reader.optional<QString>("subtasks");
    task.dueDate = reader.optional<Timestamp>("due_date");
    task.createdAt = reader.required<Timestamp>("created_at");
    return task;
}

QCoro::Task<int> run(BackendClient &client, QString email, QString password, QString projectId, int runs)
{
    QNetworkAccessManager network;
    co_await client.auth().signInWithPassword(email, password);
    const qint64 baseline = statusBytes("VmRSS");
    double best = 1e18;
    double ownBest = 1e18;
    size_t rows = 0;
    // The network manager announces a finished reply before the client's own handlers run, so
    // from then on the time is the client's: reading, parsing and decoding the rows.
    QElapsedTimer timer;
    qint64 arrivedNs = 0;
    QObject::connect(client.transport().network(), &QNetworkAccessManager::finished, &network,
                     [&] { arrivedNs = timer.nsecsElapsed(); });
    for (int i = 0; i < runs; ++i) {
        timer.start();
        const TableQuery query = client.from(QStringLiteral("tasks"))
                                     .select()
                                     .eq(QStringLiteral("project_id"), projectId)
                                     .order(QStringLiteral("position"));
        // As the task repository reads them: parsed and decoded on a pool thread.
        const auto tasks = co_await client.rest().executeRows(query, &decodeTask);
        const double total = timer.nsecsElapsed() / 1e6;
        best = std::min(best, total);
        ownBest = std::min(ownBest, total - arrivedNs / 1e6);
        rows = tasks.size();
    }
    const qint64 peak = statusBytes("VmHWM");
    // Where the time goes: the same request without reading the rows.
    double transfer = 1e18;
    for (int i = 0; i < runs; ++i) {
        timer.start();
        QNetworkRequest request(client.from(QStringLiteral("tasks"))
                                    .select()
                                    .eq(QStringLiteral("project_id"), projectId)
                                    .order(QStringLiteral("position"))
                                    .toRequest(client.rest().baseUrl())
                                    .url);
        request.setRawHeader("apikey", client.endpoints().publishableKey);
        request.setRawHeader("Authorization", "Bearer " + client.auth().currentSession()->accessToken.toUtf8());
        std::unique_ptr<QNetworkReply> reply(network.get(request));
        co_await reply.get();
        transfer = std::min(transfer, timer.nsecsElapsed() / 1e6);
    }
    std::printf("{\"rows\":%zu,\"bestMs\":%.3f,\"ownMs\":%.3f,\"transferMs\":%.3f,\"peakExtraBytes\":%lld}\n", rows,
                best, ownBest, transfer, static_cast<long long>(std::max<qint64>(0, peak - baseline)));
    co_return 0;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (argc == 1) {
        std::printf("skipped: bench/client/run.sh seeds a backend and runs this benchmark\n");
        return 0;
    }
    if (argc != 6) {
        std::fprintf(stderr, "usage: %s <settings.json> <email> <password> <project id> <runs>\n", argv[0]);
        return 2;
    }
    QFile file(QString::fromLocal8Bit(argv[1]));
    if (!file.open(QIODevice::ReadOnly))
        return 2;
    const auto settings = nlohmann::json::parse(file.readAll().toStdString());
    const QUrl url(QString::fromStdString(settings.at("url").get<std::string>()));
    const QByteArray key = QByteArray::fromStdString(settings.at("anon_key").get<std::string>());
    BackendClient client({url, key, url}, BackendClientOptions{}, nullptr, std::make_shared<SystemClock>());
    try {
        return zelvor::async::blockingWait(run(client, QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]),
                                               QString::fromLocal8Bit(argv[4]), std::atoi(argv[5])));
    } catch (const std::exception &error) {
        std::fprintf(stderr, "load failed: %s\n", error.what());
        return 1;
    }
}
