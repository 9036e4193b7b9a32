#pragma once

#include <QString>
#include <QUuid>

#include <optional>

// A channel topic as clients write it: "realtime:" followed by the channel name. The
// workspace's per-user channels, "rt-tasks:<user id>" and "rt-activity:<user id>", belong to
// that user alone.
class RealtimeTopic {
public:
    // nullopt when the topic is not a realtime channel topic at all.
    static std::optional<RealtimeTopic> parse(const QString &topic);

    const QString &name() const { return m_name; }
    // The user a per-user channel belongs to; a per-user prefix followed by text that is not
    // a user id makes the topic owned by nobody, so every join to it is refused.
    bool isPerUser() const { return m_perUser; }
    const std::optional<QUuid> &owner() const { return m_owner; }

    // Whether a caller with this user id (the token's "sub", empty when signed out) may join.
    bool admits(const QString &userId) const;

private:
    QString m_name;
    bool m_perUser = false;
    std::optional<QUuid> m_owner;
};
