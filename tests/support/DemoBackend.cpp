/*
 * Gives tests access to a locally started backend seeded with a demo workspace. Settings and demo
 * accounts are read as JSON from the directory named by ZELVOR_TEST_BACKEND_DIR, each file once
 * per process through function-local statics. Clients are built with a 20-second timeout, with the
 * backend URL as both the API and the web base URL. signedIn looks up a demo person by e-mail
 * prefix and blocks on the password sign-in through run, so any failure is thrown to the caller.
 */
#include "support/DemoBackend.h"
#include "support/QtTestApp.h"

#include "platform/foundation/SystemClock.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QFile>

#include <nlohmann/json.hpp>

#include <stdexcept>

namespace zelvor::testing {

namespace {

nlohmann::json readJson(const QString &name)
{
    // An unset variable gives an empty directory path, and the open then fails with the message
    // hinting at the cause.
    const QDir dir(qEnvironmentVariable("ZELVOR_TEST_BACKEND_DIR"));
    QFile file(dir.filePath(name));
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error("cannot read " + file.fileName().toStdString()
                                 + " (is ZELVOR_TEST_BACKEND_DIR set and the backend started?)");
    const QByteArray bytes = file.readAll();
    // Malformed content makes nlohmann throw a parse error rather than return an empty object.
    return nlohmann::json::parse(bytes.constBegin(), bytes.constEnd());
}

const nlohmann::json &settings()
{
    // Read on first use; if reading throws, the static stays uninitialised and the next call tries
    // again.
    static const nlohmann::json json = readJson(QStringLiteral("settings.json"));
    return json;
}

QString text(const nlohmann::json &json, const char *key)
{
    // A missing key yields an empty string, so an absent url or key surfaces later as a failed
    // request, not here.
    return QString::fromStdString(json.value(key, std::string()));
}

backend::BackendClientOptions options()
{
    backend::BackendClientOptions options;
    options.requestTimeout = std::chrono::milliseconds(20'000);
    return options;
}

std::unique_ptr<backend::BackendClient> makeClient(const QByteArray &key, const QUrl &url = DemoBackend::url())
{
    // The Qt application has to exist before a client is constructed.
    ensureQtApp();
    // The same address serves as the gateway and as the web application's base URL; only the key
    // differs between anonymous, signed-in and service clients.
    return std::make_unique<backend::BackendClient>(backend::BackendClient::Endpoints{url, key, url}, options(),
                                                    nullptr, std::make_shared<SystemClock>());
}

} // namespace

// Fixed ids of rows the demo workspace is seeded with; tests compare against them directly.
const QUuid DemoBackend::maya{QStringLiteral("10000000-0000-4000-8000-000000000001")};
const QUuid DemoBackend::theo{QStringLiteral("10000000-0000-4000-8000-000000000002")};
const QUuid DemoBackend::priya{QStringLiteral("10000000-0000-4000-8000-000000000003")};
const QUuid DemoBackend::jonas{QStringLiteral("10000000-0000-4000-8000-000000000004")};
const QUuid DemoBackend::websiteRelaunch{QStringLiteral("20000000-0000-4000-8000-000000000001")};
const QUuid DemoBackend::mobileApp{QStringLiteral("20000000-0000-4000-8000-000000000002")};
const QUuid DemoBackend::marketing{QStringLiteral("20000000-0000-4000-8000-000000000003")};
const QUuid DemoBackend::mayaPersonalBucket{QStringLiteral("20000000-0000-4000-8000-000000000005")};

QUrl DemoBackend::url()
{
    return QUrl(text(settings(), "url"));
}

QByteArray DemoBackend::anonKey()
{
    return text(settings(), "anon_key").toUtf8();
}

QByteArray DemoBackend::serviceRoleKey()
{
    return text(settings(), "service_role_key").toUtf8();
}

QString DemoBackend::storageDir()
{
    return text(settings(), "storage_dir");
}

const QList<DemoPerson> &DemoBackend::people()
{
    // Parsed once in the order of the accounts array; at() throws if that array is absent.
    static const QList<DemoPerson> all = [] {
        QList<DemoPerson> list;
        const nlohmann::json accounts = readJson(QStringLiteral("demo-accounts.json"));
        for (const auto &account : accounts.at("accounts"))
            list.append({text(account, "email"), text(account, "password"), text(account, "role")});
        return list;
    }();
    return all;
}

const DemoPerson &DemoBackend::person(const QString &emailPrefix)
{
    for (const DemoPerson &person : people()) {
        // Appending '@' makes the prefix match the whole local part: "maya" matches "maya@…" but
        // not "maya.b@…". The first match in file order wins.
        if (person.email.startsWith(emailPrefix + u'@'))
            return person;
    }
    throw std::runtime_error("no demo person " + emailPrefix.toStdString());
}

const DemoPerson &DemoBackend::personWithRole(const QString &role, int index)
{
    int seen = 0;
    for (const DemoPerson &person : people()) {
        // seen grows only for people with the role, so index 1 returns the second such person in
        // file order.
        if (person.role == role && seen++ == index)
            return person;
    }
    throw std::runtime_error("no demo person with role " + role.toStdString());
}

std::unique_ptr<backend::BackendClient> DemoBackend::client()
{
    return makeClient(anonKey());
}

std::unique_ptr<backend::BackendClient> DemoBackend::signedIn(const QString &emailPrefix)
{
    // Signs in through the backend's own address.
    return signedIn(emailPrefix, url());
}

std::unique_ptr<backend::BackendClient> DemoBackend::signedIn(const QString &emailPrefix, const QUrl &through)
{
    auto client = makeClient(anonKey(), through);
    // The lookup throws before any request if no person matches the prefix.
    const DemoPerson &who = person(emailPrefix);
    // Blocks on a nested event loop until sign-in finishes; a failed sign-in is rethrown, so a
    // returned client is always signed in.
    run(client->auth().signInWithPassword(who.email, who.password));
    return client;
}

std::unique_ptr<backend::BackendClient> DemoBackend::service()
{
    // Same address as the other clients, but with the service role key in place of the anon key.
    return makeClient(serviceRoleKey());
}

} // namespace zelvor::testing
