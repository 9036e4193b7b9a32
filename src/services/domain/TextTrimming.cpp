#include "services/domain/TextTrimming.h"

bool isWhitespaceNoLineBreak(QChar c)
{
    return c == u'\t' || c.category() == QChar::Separator_Space;
}

QString whitespaceTrimmed(QStringView text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && isWhitespaceNoLineBreak(text.at(begin)))
        ++begin;
    while (end > begin && isWhitespaceNoLineBreak(text.at(end - 1)))
        --end;
    return text.sliced(begin, end - begin).toString();
}

QString fullyTrimmed(QStringView text)
{
    // QChar::isSpace is exactly the tab, U+000A to U+000D, U+0085 and the space, line and
    // paragraph separators.
    return text.trimmed().toString();
}

bool isBlank(const std::optional<QString> &text)
{
    return !text || isBlank(QStringView(*text));
}

bool isBlank(QStringView text)
{
    return text.trimmed().isEmpty();
}
