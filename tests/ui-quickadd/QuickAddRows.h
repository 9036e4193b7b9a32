/*
 * Builds Profile and Project rows for composer tests, each with a fresh random id and an
 * organisation that defaults to Acme; a null name leaves the person's name unset, and std::nullopt
 * leaves a row without an organisation.
 */
#pragma once

#include "models/Profile.h"
#include "models/Project.h"

#include <QtCore/QUuid>

#include <optional>

// Small builders of the people and projects the composer's rules read.

inline Profile person(const char *name, std::optional<QString> organization = QStringLiteral("Acme"),
                      std::optional<QString> email = std::nullopt)
{
    Profile p;
    p.id = QUuid::createUuid();
    if (name)
        p.name = QString::fromUtf8(name);
    p.email = std::move(email);
    p.organizationName = std::move(organization);
    return p;
}

inline Project projectNamed(const char *name, std::optional<QString> organization = QStringLiteral("Acme"))
{
    Project p;
    p.id = QUuid::createUuid();
    p.name = QString::fromUtf8(name);
    p.organizationName = std::move(organization);
    return p;
}
