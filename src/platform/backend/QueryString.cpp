/*
 * Builds the query text by percent-encoding every key and value, joining each pair with '=' and
 * the pairs with '&', in the order they were added.
 */
#include "platform/backend/QueryString.h"

namespace zelvor::backend {

QString QueryString::encoded() const
{
    QByteArray text;
    for (const auto &[key, value] : m_items) {
        if (!text.isEmpty())
            text += '&';
        text += QUrl::toPercentEncoding(key);
        text += '=';
        text += QUrl::toPercentEncoding(value);
    }
    return QString::fromLatin1(text);
}

void QueryString::applyTo(QUrl &url) const
{
    // With no items the URL's existing query is left as it was.
    if (m_items.isEmpty())
        return;
    url.setQuery(encoded(), QUrl::StrictMode);
}

} // namespace zelvor::backend
