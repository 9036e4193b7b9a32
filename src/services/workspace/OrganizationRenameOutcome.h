#pragma once

#include "services/workspace/OrganizationRenameRefusal.h"

#include "platform/foundation/Json.h"
#include "platform/foundation/JsonView.h"

#include <QtCore/QString>

#include <optional>

// The result of a rename: the name the backend now stores, or why it refused.
class OrganizationRenameOutcome {
public:
    // A refusal without a code, until a real outcome is assigned.
    OrganizationRenameOutcome() : m_refusal(OrganizationRenameRefusal(QString())) { }

    static OrganizationRenameOutcome success(QString name) { return OrganizationRenameOutcome(std::move(name)); }
    static OrganizationRenameOutcome refused(OrganizationRenameRefusal refusal)
    {
        return OrganizationRenameOutcome(std::move(refusal));
    }

    // Reads the procedure's answer {"ok", "name", "error"}: success needs "ok" true and a
    // non-empty name; anything else is a refusal by the "error" code (none counts as "").
    // An answer without "ok" throws JsonDecodingError.
    static OrganizationRenameOutcome fromResponse(const JsonView &json);

    bool isSuccess() const { return m_name.has_value(); }
    const std::optional<QString> &name() const { return m_name; }
    const std::optional<OrganizationRenameRefusal> &refusal() const { return m_refusal; }

    friend bool operator==(const OrganizationRenameOutcome &, const OrganizationRenameOutcome &) = default;

private:
    explicit OrganizationRenameOutcome(QString name) : m_name(std::move(name)) { }
    explicit OrganizationRenameOutcome(OrganizationRenameRefusal refusal) : m_refusal(std::move(refusal)) { }

    std::optional<QString> m_name;
    std::optional<OrganizationRenameRefusal> m_refusal;
};
