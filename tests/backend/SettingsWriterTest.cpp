// settings.json: secrets made once and kept, readable by the owner only, keys signed with them.
#include "SettingsWriter.h"
#include "GatewaySettings.h"
#include "Jwt.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

namespace {

// pg.port is written before prepare, so its value reaches the settings as 54999 despite the
// trailing newline.
TEST(SettingsWriter, CreatesSecretsOnceAndRefreshesPorts)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QFile pgPort(dir.filePath("pg.port"));
    ASSERT_TRUE(pgPort.open(QIODevice::WriteOnly));
    pgPort.write("54999\n");
    pgPort.close();

    SettingsWriter::prepare(dir.path(), 0);
    const QString path = dir.filePath("settings.json");
    // Only owner bits may be set: any group or other read or write bit fails this check.
    EXPECT_EQ(
        QFile(path).permissions()
            & (QFileDevice::ReadGroup | QFileDevice::ReadOther | QFileDevice::WriteGroup | QFileDevice::WriteOther),
        QFileDevice::Permissions());
    const GatewaySettings first = GatewaySettings::load(path);
    EXPECT_EQ(first.jwtSecret.size(), 64);
    EXPECT_EQ(first.pgPort, 54999);
    EXPECT_EQ(first.pgSocketDir, dir.filePath("sock"));
    // Both keys must verify, at time 0, as tokens signed with the generated 64-character secret,
    // with roles anon and service_role.
    const Jwt jwt(first.jwtSecret);
    EXPECT_EQ(jwt.verify(first.anonKey.toLatin1(), 0).claims.value("role").toString(), "anon");
    EXPECT_EQ(jwt.verify(first.serviceRoleKey.toLatin1(), 0).claims.value("role").toString(), "service_role");

    // A second prepare keeps the secret and keys. A later recordPort then sets the port and the
    // url built from it, so 61001 wins over 61000.
    SettingsWriter::prepare(dir.path(), 61000);
    SettingsWriter::recordPort(dir.path(), 61001);
    const GatewaySettings second = GatewaySettings::load(path);
    EXPECT_EQ(second.jwtSecret, first.jwtSecret);
    EXPECT_EQ(second.anonKey, first.anonKey);
    EXPECT_EQ(second.port, 61001);
    EXPECT_EQ(second.url, "http://127.0.0.1:61001");
}

TEST(SettingsWriter, LoadingRefusesIncompleteSettings)
{
    QTemporaryDir dir;
    QFile file(dir.filePath("settings.json"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // A file with a short secret and no keys must be refused, as must a file that does not exist.
    file.write(R"({"url":"http://127.0.0.1:1","port":1,"jwt_secret":"short"})");
    file.close();
    EXPECT_THROW(GatewaySettings::load(file.fileName()), std::runtime_error);
    EXPECT_THROW(GatewaySettings::load(dir.filePath("missing.json")), std::runtime_error);
}

} // namespace
