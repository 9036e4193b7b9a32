/*
 * Normalises, labels and filters stored link text. A bare "example.com" becomes an https URL. The
 * host label and the openable URL both parse the normalised text strictly, and a failed parse
 * gives no value.
 */
#include "services/domain/LinkRules.h"

#include "services/domain/TextTrimming.h"

namespace {

bool isMailtoAddress(const QString &text)
{
    return text.startsWith(u"mailto:", Qt::CaseInsensitive);
}

} // namespace

QString normalizedLinkURL(const QString &text)
{
    const QString trimmed = fullyTrimmed(text);
    if (trimmed.contains(u"://") || isMailtoAddress(trimmed))
        return trimmed;
    return QStringLiteral("https://") + trimmed;
}

std::optional<QString> linkHostLabel(const QString &url)
{
    const QUrl parsed(normalizedLinkURL(url), QUrl::StrictMode);
    if (!parsed.isValid())
        return std::nullopt;
    QString host = parsed.host(QUrl::FullyDecoded);
    if (host.isEmpty())
        return std::nullopt;
    if (host.startsWith(u"www."))
        host.remove(0, 4);

    QString path = parsed.path(QUrl::FullyDecoded);
    if (path.size() > 1 && path.endsWith(u'/'))
        path.chop(1);
    if (path.isEmpty() || path == u"/")
        return host;
    return host + path;
}

QString linkDisplayTitle(const QString &url, const std::optional<QString> &title)
{
    if (title) {
        const QString trimmed = whitespaceTrimmed(*title);
        if (!trimmed.isEmpty())
            return trimmed;
    }
    return linkHostLabel(url).value_or(url);
}

std::optional<QUrl> openableLinkURL(const QString &storedUrl)
{
    const QUrl url(normalizedLinkURL(storedUrl), QUrl::StrictMode);
    if (!url.isValid())
        return std::nullopt;
    const QString scheme = url.scheme().toLower();
    // A mailto URL needs an address in its path; "mailto:" alone opens nothing.
    if (scheme == u"mailto")
        return url.path().isEmpty() ? std::nullopt : std::optional<QUrl>(url);
    if ((scheme == u"http" || scheme == u"https") && !url.host().isEmpty())
        return url;
    return std::nullopt;
}
