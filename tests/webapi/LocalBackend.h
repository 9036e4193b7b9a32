#pragma once

#include <QByteArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QString>

#include <ostream>

// Readable QString values in test failure messages.
inline void PrintTo(const QString &text, std::ostream *os)
{
    *os << '"' << text.toStdString() << '"';
}

// The local backend the ctest fixture started ($ZELVOR_TEST_BACKEND_DIR): HTTP to its gateway,
// accounts through the auth admin API, and SQL straight to its database for arranging rows
// and checking what was written. Calls are synchronous.
class LocalBackend {
public:
    struct Response {
        int status = 0;
        QByteArray body;
        QJsonObject object() const { return QJsonDocument::fromJson(body).object(); }
        QString error() const { return object().value("error").toString(); }
    };
    struct User {
        QString id; // lower-case UUID text
        QString email;
        QString password;
        QString accessToken;
    };

    LocalBackend();

    Response request(const QByteArray &method, const QString &path, const QByteArray &body = {},
                     const QString &bearer = {}, bool withApiKey = false) const;
    Response post(const QString &path, const QJsonObject &body, const QString &bearer) const;

    // A fresh organisation, so tests running side by side never share rows.
    QString createOrganization() const;
    User createUser(const QString &name, const QString &organization,
                    const QString &role = QStringLiteral("member")) const;
    QString signIn(const QString &email, const QString &password) const;
    QString createProject(const QString &organization, const QString &memberId, bool personal = false) const;
    QString createTask(const QString &projectId, const QString &title) const;

    // A fresh lower-case UUID text, for ids, names and passwords no other test uses.
    static QString newId();

    // Runs one statement as the cluster owner and returns the rows, one per line, columns
    // separated by '|'. Statements only carry values the test generated itself.
    QString sql(const QString &statement) const;

    QString url;
    QString wsUrl;
    QString anonKey;
    QString serviceKey;
    QByteArray jwtSecret;
    QString dataDir;
};
