#include "platform/foundation/UuidText.h"

#include <array>
#include <cstdint>

namespace {

constexpr size_t textLength = 36;

// The value of each hexadecimal digit, either case; 0xFF for every other character.
constexpr std::array<std::uint8_t, 256> hexDigitValues = [] {
    std::array<std::uint8_t, 256> values{};
    values.fill(0xFF);
    for (int i = 0; i < 10; ++i)
        values['0' + i] = static_cast<std::uint8_t>(i);
    for (int i = 0; i < 6; ++i) {
        values['a' + i] = static_cast<std::uint8_t>(10 + i);
        values['A' + i] = static_cast<std::uint8_t>(10 + i);
    }
    return values;
}();

// Where the 32 digits stand in the text: all places but the four dashes.
constexpr std::array<std::uint8_t, 32> digitPositions = {0,  1,  2,  3,  4,  5,  6,  7,  9,  10, 11,
                                                         12, 14, 15, 16, 17, 19, 20, 21, 22, 24, 25,
                                                         26, 27, 28, 29, 30, 31, 32, 33, 34, 35};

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

// Rows carry several of these each, so they are read by table without branching per digit.
std::optional<QUuid> UuidText::parse(std::string_view text)
{
    if (text.size() != textLength || text[8] != '-' || text[13] != '-' || text[18] != '-' || text[23] != '-')
        return std::nullopt;
    std::array<std::uint8_t, 16> bytes{};
    std::uint8_t invalid = 0;
    for (size_t i = 0; i < bytes.size(); ++i) {
        const std::uint8_t high = hexDigitValues[static_cast<unsigned char>(text[digitPositions[2 * i]])];
        const std::uint8_t low = hexDigitValues[static_cast<unsigned char>(text[digitPositions[2 * i + 1]])];
        invalid |= high | low;
        bytes[i] = static_cast<std::uint8_t>(high << 4 | low);
    }
    // Only the marker of a non-digit has bits above the lowest four.
    if (invalid & 0xF0)
        return std::nullopt;
    const auto word = [&](size_t at, int length) {
        quint32 value = 0;
        for (int i = 0; i < length; ++i)
            value = value << 8 | bytes[at + static_cast<size_t>(i)];
        return value;
    };
    return QUuid(word(0, 4), static_cast<ushort>(word(4, 2)), static_cast<ushort>(word(6, 2)), bytes[8], bytes[9],
                 bytes[10], bytes[11], bytes[12], bytes[13], bytes[14], bytes[15]);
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
