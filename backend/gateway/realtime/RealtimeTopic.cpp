/*
 * Splits a "realtime:" topic into its channel name and, for the per-user prefixes, the owning user
 * id. admits lets anyone join an ordinary channel, and only the owner join a per-user one. A
 * per-user channel without a valid owner admits nobody.
 */
#include "RealtimeTopic.h"

#include <QStringList>

std::optional<RealtimeTopic> RealtimeTopic::parse(const QString &topic)
{
    static const QString prefix = QStringLiteral("realtime:");
    // Refuses both other topics and a bare "realtime:" with no name.
    if (!topic.startsWith(prefix) || topic.size() == prefix.size())
        return std::nullopt;
    RealtimeTopic t;
    t.m_name = topic.mid(prefix.size());
    static const QStringList perUserPrefixes{QStringLiteral("rt-tasks:"), QStringLiteral("rt-activity:")};
    for (const QString &p : perUserPrefixes) {
        if (!t.m_name.startsWith(p))
            continue;
        t.m_perUser = true;
        const QString idText = t.m_name.mid(p.size());
        const QUuid id = QUuid::fromString(idText);
        // Only the bare 36-character form names a user; braces or other text name nobody.
        if (!id.isNull() && idText.size() == 36)
            t.m_owner = id;
    }
    return t;
}

bool RealtimeTopic::admits(const QString &userId) const
{
    if (!m_perUser)
        return true;
    if (!m_owner)
        return false;
    const QUuid caller = QUuid::fromString(userId);
    return !caller.isNull() && caller == *m_owner;
}
