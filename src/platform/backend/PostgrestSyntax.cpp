/*
 * Decides when a value inside a list, array or logic tree must be double-quoted, quotes it with
 * backslash escapes, joins values into "(...)" or "{...}", and strips white space from column
 * lists except inside double quotes.
 */
#include "platform/backend/PostgrestSyntax.h"

namespace zelvor::backend::PostgrestSyntax {

bool needsQuoting(const QString &value)
{
    // An empty value is quoted, giving "" so it still stands as an element between separators.
    if (value.isEmpty())
        return true;
    // An unquoted NULL inside an array literal would mean a null element, not the text.
    if (value.compare(QLatin1String("null"), Qt::CaseInsensitive) == 0)
        return true;
    for (const QChar c : value) {
        // Any separator, bracket, brace, quote, backslash or white space forces quoting; for
        // example c,d becomes "c,d" with the quotes added.
        if (c == u',' || c == u'(' || c == u')' || c == u'{' || c == u'}' || c == u'"' || c == u'\\' || c.isSpace())
            return true;
    }
    return false;
}

QString quoteIfNeeded(const QString &value)
{
    if (!needsQuoting(value))
        return value;
    QString quoted;
    quoted.reserve(value.size() + 2);
    quoted += u'"';
    for (const QChar c : value) {
        // Only the double quote and the backslash are escaped; for example a"b becomes "a\"b"
        // inside the outer quotes.
        if (c == u'"' || c == u'\\')
            quoted += u'\\';
        quoted += c;
    }
    quoted += u'"';
    return quoted;
}

static QString joined(const QList<QString> &values)
{
    // Each value is quoted on its own before the commas are added; an empty list gives "()" or
    // "{}".
    QStringList parts;
    parts.reserve(values.size());
    for (const auto &value : values)
        parts.append(quoteIfNeeded(value));
    return parts.join(u',');
}

QString list(const QList<QString> &values)
{
    return u'(' + joined(values) + u')';
}

QString array(const QList<QString> &values)
{
    return u'{' + joined(values) + u'}';
}

QString compactColumns(const QString &columns)
{
    QString compact;
    compact.reserve(columns.size());
    bool quoted = false;
    // The flag flips at each double quote, so spaces inside a quoted name survive: a, "b c"
    // becomes a,"b c".
    for (const QChar c : columns) {
        if (c.isSpace() && !quoted)
            continue;
        if (c == u'"')
            quoted = !quoted;
        compact += c;
    }
    return compact;
}

} // namespace zelvor::backend::PostgrestSyntax
