/*
 * Makes Profile and Project values for tests. profileRow fills only the fields it takes and leaves
 * the rest default. activePm wraps profileRow as an active pm. projectRow defaults to organisation
 * Acme, with no member list and no personal flag. Each call draws a fresh random id unless the
 * caller passes one.
 */
#pragma once

#include "models/Profile.h"
#include "models/Project.h"

#include <QtCore/QUuid>

#include <optional>

// Small builders of the rows the domain rules read.

inline Profile profileRow(std::optional<QString> name, std::optional<Profile::Role> role = std::nullopt,
                          std::optional<Profile::Status> status = std::nullopt,
                          std::optional<QString> organization = std::nullopt, QUuid id = QUuid::createUuid())
{
    Profile p;
    p.id = id;
    p.name = std::move(name);
    p.role = role;
    p.status = status;
    p.organizationName = std::move(organization);
    return p;
}

// Passing an id lets a test tie this profile to the member ids listed in a project.
inline Profile activePm(const char *name, const char *organization = "Acme", QUuid id = QUuid::createUuid())
{
    return profileRow(QString::fromUtf8(name), Profile::Role::pm, Profile::Status::active,
                      QString::fromUtf8(organization), id);
}

inline Project projectRow(const char *name, std::optional<QString> organization = QStringLiteral("Acme"),
                          std::optional<QList<QUuid>> memberIds = std::nullopt,
                          std::optional<bool> isPersonal = std::nullopt)
{
    Project p;
    // Projects always get a new random id, so two rows built alike are never equal.
    p.id = QUuid::createUuid();
    p.name = QString::fromUtf8(name);
    p.organizationName = std::move(organization);
    p.memberIds = std::move(memberIds);
    p.isPersonal = isPersonal;
    return p;
}
