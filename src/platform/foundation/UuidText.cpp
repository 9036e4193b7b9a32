#include "platform/foundation/UuidText.h"

#include <array>

namespace {

constexpr size_t textLength = 36;

constexpr bool isDashPosition(size_t index)
{
    return index == 8 || index == 13 || index == 18 || index == 23;
}

int hexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

std::string format(const QUuid &uuid, const char *digits)
{
    // Written into a fixed buffer from the fields, which hold the bytes most significant first.
    char out[textLength];
    size_t pos = 0;
    const auto put = [&](quint64 value, int hexDigits) {
        for (int shift = (hexDigits - 1) * 4; shift >= 0; shift -= 4)
            out[pos++] = digits[(value >> shift) & 0x0F];
    };
    put(uuid.data1, 8);
    out[pos++] = '-';
    put(uuid.data2, 4);
    out[pos++] = '-';
    put(uuid.data3, 4);
    out[pos++] = '-';
    put(static_cast<quint64>(uuid.data4[0]) << 8 | uuid.data4[1], 4);
    out[pos++] = '-';
    for (int i = 2; i < 8; ++i)
        put(uuid.data4[i], 2);
    return std::string(out, textLength);
}

} // namespace

std::optional<QUuid> UuidText::parse(std::string_view text)
{
    if (text.size() != textLength)
        return std::nullopt;
    std::array<char, 16> bytes{};
    size_t byteIndex = 0;
    for (size_t i = 0; i < textLength; ++i) {
        if (isDashPosition(i)) {
            if (text[i] != '-')
                return std::nullopt;
            continue;
        }
        const int high = hexValue(text[i]);
        const int low = hexValue(text[++i]);
        if (high < 0 || low < 0 || isDashPosition(i))
            return std::nullopt;
        bytes[byteIndex++] = static_cast<char>((high << 4) | low);
    }
    return QUuid::fromRfc4122(QByteArrayView(bytes.data(), bytes.size()));
}

std::optional<QUuid> UuidText::parse(const QString &text)
{
    if (text.size() != static_cast<qsizetype>(textLength))
        return std::nullopt;
    const QByteArray latin1 = text.toLatin1();
    return parse(std::string_view(latin1.constData(), static_cast<size_t>(latin1.size())));
}

std::string UuidText::lowerUtf8(const QUuid &uuid)
{
    return format(uuid, "0123456789abcdef");
}

std::string UuidText::upperUtf8(const QUuid &uuid)
{
    return format(uuid, "0123456789ABCDEF");
}

QString UuidText::lower(const QUuid &uuid)
{
    return QString::fromLatin1(lowerUtf8(uuid));
}

QString UuidText::upper(const QUuid &uuid)
{
    return QString::fromLatin1(upperUtf8(uuid));
}

int UuidText::compare(const QUuid &a, const QUuid &b)
{
    // The text lists the fields most significant digit first, so numeric field order is text order.
    if (a.data1 != b.data1)
        return a.data1 < b.data1 ? -1 : 1;
    if (a.data2 != b.data2)
        return a.data2 < b.data2 ? -1 : 1;
    if (a.data3 != b.data3)
        return a.data3 < b.data3 ? -1 : 1;
    for (int i = 0; i < 8; ++i) {
        if (a.data4[i] != b.data4[i])
            return a.data4[i] < b.data4[i] ? -1 : 1;
    }
    return 0;
}
