/*
 * Decides whether a stored photo address may be downloaded. Blank or absent text gives nothing;
 * otherwise it is trimmed and parsed strictly, and must be valid, http or https, with a host.
 */
#include "services/directory/AvatarAddress.h"

namespace avatar_address {

bool isFetchable(const QUrl &url)
{
    const QString scheme = url.scheme();
    return url.isValid() && (scheme == QStringLiteral("http") || scheme == QStringLiteral("https"))
        && !url.host().isEmpty();
}

std::optional<QUrl> fetchable(const std::optional<QString> &text)
{
    if (!text)
        return std::nullopt;
    const QString trimmed = text->trimmed();
    if (trimmed.isEmpty())
        return std::nullopt;
    const QUrl url(trimmed, QUrl::StrictMode);
    if (!isFetchable(url))
        return std::nullopt;
    return url;
}

} // namespace avatar_address
