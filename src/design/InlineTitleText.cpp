/*
 * Replaces each line feed with a space, then trims both ends: "a\nb " gives "a b".
 */
#include "design/InlineTitleText.h"

QString cleanedInlineTitle(const QString &draft)
{
    QString text = draft;
    text.replace(u'\n', u' ');
    return text.trimmed();
}
