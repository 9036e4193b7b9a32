#pragma once

#include "platform/foundation/Json.h"
#include "platform/foundation/JsonView.h"

#include <QtCore/QString>

// An organisation that invited the signed-in user as an external collaborator, with the
// invitation's status as the web application words it.
struct InvitingOrganization {
    QString organizationName;
    QString status;

    static InvitingOrganization fromJson(const JsonView &json);

    friend bool operator==(const InvitingOrganization &, const InvitingOrganization &) = default;
};

size_t qHash(const InvitingOrganization &organization, size_t seed = 0);
