/*
 * Keeps a request's headers as an ordered list of name-value pairs whose names match regardless of
 * case, so a header is set, read or tested however the caller spells it.
 */
#include "platform/backend/HttpRequestDescription.h"

namespace zelvor::backend {

// An existing header keeps its place and first spelling and only takes the new value, so
// "content-type" replaces "Content-Type".
void HttpRequestDescription::setHeader(const QByteArray &name, const QByteArray &value)
{
    for (auto &entry : headers) {
        if (entry.first.compare(name, Qt::CaseInsensitive) == 0) {
            entry.second = value;
            return;
        }
    }
    headers.append({name, value});
}

QByteArray HttpRequestDescription::header(const QByteArray &name) const
{
    for (const auto &entry : headers) {
        if (entry.first.compare(name, Qt::CaseInsensitive) == 0)
            return entry.second;
    }
    // An absent header and an empty value both give an empty array; hasHeader tells them apart.
    return {};
}

bool HttpRequestDescription::hasHeader(const QByteArray &name) const
{
    for (const auto &entry : headers) {
        if (entry.first.compare(name, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

} // namespace zelvor::backend
