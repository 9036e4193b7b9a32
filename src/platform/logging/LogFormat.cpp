#include "platform/logging/LogFormat.h"

#include <QRegularExpression>

namespace zelvor::logging {

QString formatLogMessage(QStringView pattern, const QStringList &arguments)
{
    // A "*" precision ("%{public}.*f") takes no argument of its own: the caller formats the value.
    // A type before the privacy ("%{bool,public}d") changes nothing: the caller formats the value.
    static const QRegularExpression placeholder(QStringLiteral(
        R"(%%|%(?:\{(?:[a-z_]+,)?(public|private)\})?(?:[-+ 0#]*\d*(?:\.(?:\d+|\*))?(?:hh|h|ll|l|q|z|t|j)?[@sdiufFeEgGxXcp]))"));
    QString out;
    out.reserve(pattern.size() + 32);
    qsizetype last = 0;
    qsizetype next = 0;
    auto matches = placeholder.globalMatch(pattern);
    while (matches.hasNext()) {
        const auto match = matches.next();
        out += pattern.mid(last, match.capturedStart() - last);
        last = match.capturedEnd();
        if (match.capturedView() == QLatin1String("%%")) {
            out += QLatin1Char('%');
        } else if (next >= arguments.size()) {
            out += match.capturedView();
        } else if (match.capturedView(1) == QLatin1String("private")) {
            out += QStringLiteral("<private>");
            ++next;
        } else {
            out += arguments.at(next++);
        }
    }
    out += pattern.mid(last);
    return out;
}

} // namespace zelvor::logging
