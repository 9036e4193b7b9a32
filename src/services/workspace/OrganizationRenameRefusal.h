#pragma once

#include <QtCore/QString>

// Why the backend did not rename the organisation, from the code it answered with. Codes are
// compared exactly; any other code (or none) is `other`, which keeps the code it came with.
class OrganizationRenameRefusal {
public:
    enum class Kind {
        notAuthenticated,
        noOrganization,
        notYourOrganization,
        organizationNotFound,
        notOwner,
        nameEmpty,
        nameTooLong,
        nameNotAddressable,
        nameTaken,
        other,
    };

    explicit OrganizationRenameRefusal(const QString &code);

    Kind kind() const { return m_kind; }
    // The code of an `other` refusal as received; for the named kinds, their code.
    const QString &code() const { return m_code; }
    // The sentence shown to the user.
    QString message() const;

    friend bool operator==(const OrganizationRenameRefusal &, const OrganizationRenameRefusal &) = default;

private:
    Kind m_kind;
    QString m_code;
};
