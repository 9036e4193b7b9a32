/*
 * Parses exactly six hexadecimal digits into an opaque colour, one digit at a time, and rejects
 * any other length or any non-hex character.
 */
#include "design/HexColor.h"

std::optional<QColor> colorFromHexString(const QString &text)
{
    QStringView digits = QStringView(text).trimmed();
    if (digits.startsWith(u'#'))
        digits = digits.sliced(1);
    if (digits.size() != 6)
        return std::nullopt;
    uint value = 0;
    for (QChar c : digits) {
        const char16_t u = c.unicode();
        int digit = -1;
        if (u >= u'0' && u <= u'9')
            digit = u - u'0';
        else if (u >= u'a' && u <= u'f')
            digit = u - u'a' + 10;
        else if (u >= u'A' && u <= u'F')
            digit = u - u'A' + 10;
        if (digit < 0)
            return std::nullopt;
        // Each digit shifts four bits in, so "3B82F6" accumulates to 0x3B82F6, which splits into
        // red 0x3B, green 0x82 and blue 0xF6.
        value = value << 4 | static_cast<uint>(digit);
    }
    return QColor::fromRgb((value >> 16) & 0xFF, (value >> 8) & 0xFF, value & 0xFF);
}
