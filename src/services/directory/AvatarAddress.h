#pragma once

#include <QtCore/QString>
#include <QtCore/QUrl>

#include <optional>

// Which stored photo addresses may be fetched: only http and https addresses with a host. Any
// other text (a local file, a resource, inline data, something that is no address) is none, so
// the views show initials and nothing is read.
namespace avatar_address {

std::optional<QUrl> fetchable(const std::optional<QString> &text);
bool isFetchable(const QUrl &url);

} // namespace avatar_address
