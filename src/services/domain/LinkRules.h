#pragma once

#include <QtCore/QString>
#include <QtCore/QUrl>

#include <optional>

// How the links of tasks and projects are normalised, labelled and opened. Every view goes
// through these so that a link reads and opens the same everywhere.

// The URL to store and to open: the fully trimmed text, with "https://" in front when it holds no
// "://". A "mailto:" address is kept as it is.
QString normalizedLinkURL(const QString &text);

// A short label made of the host (without a leading "www.") and the decoded path; absent when
// the normalised text is no URL with a host.
std::optional<QString> linkHostLabel(const QString &url);

// What a link row shows: the white-space trimmed title, else the host label, else the URL text.
QString linkDisplayTitle(const QString &url, const std::optional<QString> &title);

// The URL handed to the desktop when the user opens a link. Links are written by other members,
// so only http and https addresses with a host and mailto addresses are opened; any other scheme
// (file, javascript, custom handlers) gives none and the link is shown but not opened.
std::optional<QUrl> openableLinkURL(const QString &storedUrl);
