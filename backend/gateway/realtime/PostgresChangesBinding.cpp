/*
 * Turns one postgres_changes entry of a join config into a binding, and answers whether a change's
 * event, schema and table fall under it. The event is uppercased and must be one of four values,
 * and the schema must be a non-empty string. Table and filter may each be absent, null or a
 * string, and a non-empty filter must parse as a ChangeFilter. The entry is kept as sent so
 * replyEntry can echo it with the computed id.
 */
#include "PostgresChangesBinding.h"

#include <QCryptographicHash>

namespace {

std::optional<PostgresChangesBinding> rejectBinding(QString *error, const QString &message)
{
    if (error)
        *error = message;
    return std::nullopt;
}

// A stable positive id from the subscription's parameters, so a rejoin with the same
// parameters gets the same id; never 0, which clients treat as "no id".
qint64 bindingId(const QString &event, const QString &schema, const QString &table, const QString &filter)
{
    // The separator keeps field boundaries in the hash input, so ("ab", "c") and ("a", "bc") hash
    // differently.
    const QByteArray key =
        (event + QLatin1Char('\x1f') + schema + QLatin1Char('\x1f') + table + QLatin1Char('\x1f') + filter).toUtf8();
    const QByteArray digest = QCryptographicHash::hash(key, QCryptographicHash::Sha256);
    qint64 id = 0;
    // The first four digest bytes are packed big-endian into a 32-bit value.
    for (int i = 0; i < 4; ++i)
        id = (id << 8) | static_cast<unsigned char>(digest[i]);
    // Clearing the top bit keeps the id positive within 31 bits.
    id &= 0x7fffffff;
    return id == 0 ? 1 : id;
}

} // namespace

std::optional<PostgresChangesBinding> PostgresChangesBinding::fromJoinConfig(const QJsonObject &entry, QString *error)
{
    PostgresChangesBinding b;
    const QJsonValue event = entry.value("event");
    const QJsonValue schema = entry.value("schema");
    const QJsonValue table = entry.value("table");
    const QJsonValue filter = entry.value("filter");
    if (!event.isString())
        return rejectBinding(error, QStringLiteral("postgres_changes entry needs an event"));
    // "insert" is accepted and stored as "INSERT", and the id uses the stored form, so both
    // spellings get the same id.
    b.m_event = event.toString().toUpper();
    if (b.m_event != QLatin1String("*") && b.m_event != QLatin1String("INSERT") && b.m_event != QLatin1String("UPDATE")
        && b.m_event != QLatin1String("DELETE"))
        return rejectBinding(error, QStringLiteral("postgres_changes event must be *, INSERT, UPDATE or DELETE"));
    if (!schema.isString() || schema.toString().isEmpty())
        return rejectBinding(error, QStringLiteral("postgres_changes entry needs a schema"));
    b.m_schema = schema.toString();
    if (!table.isUndefined() && !table.isNull() && !table.isString())
        return rejectBinding(error, QStringLiteral("postgres_changes table must be a string"));
    // An absent or null table becomes empty text, which coversTable treats as every table.
    b.m_table = table.toString();
    if (!filter.isUndefined() && !filter.isNull() && !filter.isString())
        return rejectBinding(error, QStringLiteral("postgres_changes filter must be a string"));
    b.m_filterText = filter.toString();
    if (!b.m_filterText.isEmpty()) {
        // parse writes its own message into *error.
        b.m_filter = ChangeFilter::parse(b.m_filterText, error);
        if (!b.m_filter)
            return std::nullopt;
    }
    b.m_entry = entry;
    b.m_id = bindingId(b.m_event, b.m_schema, b.m_table, b.m_filterText);
    return b;
}

QJsonObject PostgresChangesBinding::replyEntry() const
{
    QJsonObject reply = m_entry;
    // The server id replaces any "id" key the client sent.
    reply.insert("id", m_id);
    return reply;
}

bool PostgresChangesBinding::coversTable(const QString &schema, const QString &table) const
{
    // A schema of "*" covers every schema.
    if (m_schema != QLatin1String("*") && m_schema != schema)
        return false;
    return m_table.isEmpty() || m_table == QLatin1String("*") || m_table == table;
}

bool PostgresChangesBinding::coversEvent(const QString &eventType) const
{
    return m_event == QLatin1String("*") || m_event == eventType;
}
