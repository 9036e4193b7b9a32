#pragma once

#include "../backend/GatewayTestClient.h"
#include "../webapi/LocalBackend.h"

#include <QJsonArray>
#include <QString>

#include <memory>

// The scene every attack plays in: one organisation with a manager, a victim and an attacker
// who both belong to a shared team project, the victim's personal project, and a colleague
// outside that project. The attacker holds only what a real member holds: the publishable key
// and his own session. Rows are arranged and checked through SQL as the cluster owner, so a
// check sees what was really stored, not what a policy lets someone read.
struct AttackWorkspace {
    AttackWorkspace()
    {
        organization = backend.createOrganization();
        manager = backend.createUser(QStringLiteral("Manager"), organization, QStringLiteral("pm"));
        victim = backend.createUser(QStringLiteral("Victim"), organization);
        attacker = backend.createUser(QStringLiteral("Attacker"), organization);
        colleague = backend.createUser(QStringLiteral("Colleague"), organization);
        teamProject = backend.createProject(organization, victim.id);
        backend.sql(QStringLiteral("update public.projects set member_ids = array['%1', '%2']::uuid[] where id = '%3'")
                        .arg(victim.id, attacker.id, teamProject));
        victimPersonal = backend.createProject(organization, victim.id, true);
    }

    // One value as the cluster owner sees it.
    QString stored(const QString &statement) const { return backend.sql(statement); }
    QString countOf(const QString &fromWhere) const
    {
        return backend.sql(QStringLiteral("select count(*) from ") + fromWhere);
    }

    GatewayTestClient::Response as(const LocalBackend::User &user, const QByteArray &method, const QString &path,
                                   const QByteArray &body = {}, const GatewayTestClient::Headers &headers = {}) const
    {
        return http.request(method, path, body, headers, user.accessToken);
    }
    GatewayTestClient::Response patch(const LocalBackend::User &user, const QString &path,
                                      const QJsonObject &body) const
    {
        return as(user, "PATCH", path, QJsonDocument(body).toJson(QJsonDocument::Compact),
                  {{"Prefer", "return=representation"}});
    }
    GatewayTestClient::Response post(const LocalBackend::User &user, const QString &path, const QJsonValue &body) const
    {
        const QByteArray payload = body.isArray() ? QJsonDocument(body.toArray()).toJson(QJsonDocument::Compact)
                                                  : QJsonDocument(body.toObject()).toJson(QJsonDocument::Compact);
        return as(user, "POST", path, payload, {{"Prefer", "return=representation"}});
    }

    LocalBackend backend;
    GatewayTestClient http;
    QString organization;
    LocalBackend::User manager;
    LocalBackend::User victim;
    LocalBackend::User attacker;
    LocalBackend::User colleague;
    QString teamProject;
    QString victimPersonal;
};
