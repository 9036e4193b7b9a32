/*
 * Holds one registration's filter and decides, by schema, table and change kind, whether a change
 * that arrived without server ids belongs to it; the channel then calls deliver, which emits
 * received.
 */
#include "platform/backend/PostgresChangeSubscription.h"

namespace zelvor::backend {

PostgresChangeSubscription::PostgresChangeSubscription(PostgresChangeFilter filter, QObject *parent)
    : QObject(parent), m_filter(std::move(filter))
{
}

bool PostgresChangeSubscription::matches(const PostgresChange &change) const
{
    // Schema and table must equal the filter's exactly, as a case-sensitive comparison; the
    // filter's column condition is not checked here.
    if (change.schema != m_filter.schema || change.table != m_filter.table)
        return false;
    switch (m_filter.event) {
    case PostgresChangeEvent::All:
        return true;
    case PostgresChangeEvent::Insert:
        return change.type == PostgresChange::Type::Insert;
    case PostgresChangeEvent::Update:
        return change.type == PostgresChange::Type::Update;
    case PostgresChangeEvent::Delete:
        return change.type == PostgresChange::Type::Delete;
    }
    // Reached only for an enum value outside the listed cases.
    return false;
}

} // namespace zelvor::backend

#include "moc_PostgresChangeSubscription.cpp"
