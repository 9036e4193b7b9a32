#pragma once

#include <QtCore/QString>

#include <optional>

// The address of a project in the web application: the base URL, "/project/" and the slug of
// the project's name.
namespace MacProjectLink {

// Lower-cased; ASCII letters and digits kept, "-", "_" and whitespace runs become one "-",
// everything else dropped; hyphens trimmed from both ends. May be empty.
QString slug(const QString &name);

// Nothing when the name gives an empty slug: a link ending in "/project/" leads nowhere, so the
// sidebar offers no "Copy Link" for such a name.
std::optional<QString> link(const QString &webAppBaseUrl, const QString &projectName);

} // namespace MacProjectLink
