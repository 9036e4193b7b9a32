#include "AttackWorkspace.h"

#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QUuid>

#include <gtest/gtest.h>

#include <algorithm>

// Timing of sign-in and guessing: an unknown address costs the same work as a wrong password,
// and guessing is cut off per address and per client.

namespace {

// The quickest of the samples: what a request costs when nothing else on the machine delays it,
// which is the work an attacker compares. A median still carries the load of parallel tests.
qint64 fastestMicroseconds(const QList<qint64> &samples)
{
    return *std::min_element(samples.begin(), samples.end());
}

// A second gateway on the fixture's database with sign-in limits low enough to reach.
class StrictGateway {
public:
    StrictGateway(const LocalBackend &backend, int perAddress, int perClient)
    {
        QFile source(backend.dataDir + "/settings.json");
        if (!source.open(QIODevice::ReadOnly))
            throw std::runtime_error("no settings.json in the fixture's folder");
        QJsonObject settings = QJsonDocument::fromJson(source.readAll()).object();
        settings.insert("port", 0);
        settings.insert("sign_in_limit_per_address", perAddress);
        settings.insert("sign_in_limit_per_client", perClient);
        QFile target(m_dir.path() + "/settings.json");
        if (!target.open(QIODevice::WriteOnly))
            throw std::runtime_error("cannot write a scratch settings.json");
        target.write(QJsonDocument(settings).toJson());
        target.close();
        m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_process.start(QStringLiteral(ZELVOR_GATEWAY_BIN), {"--dir", m_dir.path()});
        QByteArray output;
        QElapsedTimer timer;
        timer.start();
        while (!output.contains("listening on") && timer.elapsed() < 30000
               && m_process.state() != QProcess::NotRunning) {
            m_process.waitForReadyRead(500);
            output += m_process.readAllStandardOutput();
        }
        const auto at = output.indexOf("http://");
        if (at < 0)
            throw std::runtime_error("the scratch gateway did not start: " + output.toStdString());
        url = QString::fromLatin1(output.mid(at).trimmed());
    }
    ~StrictGateway()
    {
        m_process.terminate();
        if (!m_process.waitForFinished(10000))
            m_process.kill();
        m_process.waitForFinished(5000);
    }

    QString url;

private:
    QTemporaryDir m_dir;
    QProcess m_process;
};

class SignInAttack : public ::testing::Test {
protected:
    static void SetUpTestSuite() { scene = std::make_unique<AttackWorkspace>(); }
    static void TearDownTestSuite() { scene.reset(); }

    static GatewayTestClient::Response signIn(const GatewayTestClient &client, const QString &email,
                                              const QString &password)
    {
        return client.signIn(email, password);
    }

    static inline std::unique_ptr<AttackWorkspace> scene;
};

} // namespace

TEST_F(SignInAttack, AnUnknownAddressTakesAsLongAsAWrongPassword)
{
    // Interleaved, so that load on the machine weighs on both kinds alike; the work of hashing
    // is several times the rest of a request, which is what an attacker would measure.
    QList<qint64> known;
    QList<qint64> unknown;
    for (int i = 0; i < 15; ++i) {
        QElapsedTimer timer;
        timer.start();
        const auto wrong = signIn(scene->http, scene->victim.email, "wrong password");
        known << timer.nsecsElapsed() / 1000;
        timer.restart();
        const auto nobody =
            signIn(scene->http, "nobody-" + QUuid::createUuid().toString(QUuid::WithoutBraces) + "@example.com",
                   "wrong password");
        unknown << timer.nsecsElapsed() / 1000;
        ASSERT_EQ(wrong.status, 400);
        ASSERT_EQ(nobody.status, 400);
        EXPECT_EQ(wrong.body, nobody.body);
    }
    EXPECT_GT(fastestMicroseconds(unknown) * 10, fastestMicroseconds(known) * 6)
        << "unknown " << fastestMicroseconds(unknown) << " us, known " << fastestMicroseconds(known) << " us";
}

TEST_F(SignInAttack, GuessingOneAddressIsCutOffEvenForTheRightPassword)
{
    StrictGateway strict(scene->backend, 3, 100);
    GatewayTestClient client;
    client.url = strict.url;
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(signIn(client, scene->attacker.email, "guess " + QString::number(i)).status, 400);
    const auto refused = signIn(client, scene->attacker.email, scene->attacker.password);
    EXPECT_EQ(refused.status, 429);
    EXPECT_EQ(refused.object().value("error_code").toString(), "over_request_rate_limit");
    EXPECT_EQ(refused.object().value("code").toInt(), 429);
    EXPECT_FALSE(refused.object().contains("access_token"));
    // Other people sign in as usual.
    EXPECT_EQ(signIn(client, scene->colleague.email, scene->colleague.password).status, 200);
}

TEST_F(SignInAttack, SprayingManyAddressesFromOneClientIsCutOff)
{
    StrictGateway strict(scene->backend, 100, 4);
    GatewayTestClient client;
    client.url = strict.url;
    for (int i = 0; i < 4; ++i)
        signIn(client, "spray-" + QString::number(i) + "@example.com", "guess");
    EXPECT_EQ(signIn(client, scene->colleague.email, scene->colleague.password).status, 429);
}
