/*
 * Parses and writes the backend's timestamp texts with a small hand-written scanner. Both public
 * parsers go through one parse routine, which reads the date, the separator, the time, an optional
 * fraction and an optional zone in that order, each step moving one shared Scanner position
 * forward. A Grammar and a ZonePresence choose which variants each caller accepts. Field ranges
 * and the conversion with the zone offset are left to CivilDateTime. Formatting fills a fixed
 * template, and uses snprintf only for years outside 0 to 9999.
 */
#include "platform/foundation/TimestampText.h"

#include "platform/foundation/CivilDateTime.h"

#include <cstdio>

namespace {

// The variants accepted beyond the strict internet form; both default to off, which is what
// parseRealtime uses.
struct Grammar {
    bool allowSpaceSeparator = false;
    bool allowCompactOffset = false; // "+hhmm", "+hh", "+hh:mm:ss"
};

// A read position over the text. A failing call may leave the position partly moved, which does no
// harm because every caller abandons the whole parse on the first failure.
class Scanner {
public:
    explicit Scanner(std::string_view text) : text_(text) { }

    bool atEnd() const { return pos_ == text_.size(); }
    // Gives '\0' at the end, so a comparison with any expected character fails there without a
    // separate bounds test.
    char peek() const { return atEnd() ? '\0' : text_[pos_]; }
    bool isDigitAt(size_t offset) const
    {
        return pos_ + offset < text_.size() && text_[pos_ + offset] >= '0' && text_[pos_ + offset] <= '9';
    }

    bool accept(char c)
    {
        if (peek() != c)
            return false;
        ++pos_;
        return true;
    }

    // Exactly `count` decimal digits.
    bool digits(int count, int &value)
    {
        value = 0;
        for (int i = 0; i < count; ++i) {
            if (!isDigitAt(0))
                return false;
            value = value * 10 + (text_[pos_++] - '0');
        }
        return true;
    }

    // 1 to 9 digits of a decimal fraction, as microseconds (truncated).
    bool fraction(int &micros)
    {
        micros = 0;
        int count = 0;
        while (isDigitAt(0)) {
            // A tenth digit fails the whole parse rather than being dropped.
            if (++count > 9)
                return false;
            if (count <= 6)
                micros = micros * 10 + (text_[pos_] - '0');
            ++pos_;
        }
        if (count == 0)
            return false;
        // Short fractions are scaled up: ".5" reads 5 with count 1, then five multiplications give
        // 500000.
        for (int i = count; i < 6; ++i)
            micros *= 10;
        return true;
    }

private:
    std::string_view text_;
    size_t pos_ = 0;
};

// Reads "+hh:mm" and, where allowed, "+hhmm", "+hh" and "+hh:mm:ss", after the sign.
bool readOffset(Scanner &scanner, const Grammar &grammar, int &seconds)
{
    int sign = 0;
    if (scanner.accept('+'))
        sign = 1;
    else if (scanner.accept('-'))
        sign = -1;
    else
        return false;

    int hours = 0;
    int minutes = 0;
    int secs = 0;
    if (!scanner.digits(2, hours) || hours > 23)
        return false;
    if (scanner.accept(':')) {
        if (!scanner.digits(2, minutes))
            return false;
        // A second colon must be followed by two digits ("+05:30:15"). Under the strict grammar it
        // is left unread, and the end-of-text check in parse then fails.
        if (grammar.allowCompactOffset && scanner.accept(':') && !scanner.digits(2, secs))
            return false;
    } else if (!grammar.allowCompactOffset) {
        return false;
    } else if (scanner.isDigitAt(0) && !scanner.digits(2, minutes)) {
        return false;
    }
    if (minutes > 59 || secs > 59)
        return false;
    // "-05:30" gives -(5 * 3600 + 30 * 60) = -19800.
    seconds = sign * (hours * 3600 + minutes * 60 + secs);
    return true;
}

// Required for the internet form, forbidden for the zone-less realtime forms, optional for the
// backend.
enum class ZonePresence { required, optional, forbidden };

std::optional<Timestamp> parse(std::string_view text, const Grammar &grammar, ZonePresence zone, bool allowFraction)
{
    Scanner scanner(text);
    CivilDateTime fields;
    if (!scanner.digits(4, fields.year) || !scanner.accept('-') || !scanner.digits(2, fields.month)
        || !scanner.accept('-') || !scanner.digits(2, fields.day))
        return std::nullopt;
    if (!scanner.accept('T') && !scanner.accept('t') && !(grammar.allowSpaceSeparator && scanner.accept(' ')))
        return std::nullopt;
    if (!scanner.digits(2, fields.hour) || !scanner.accept(':') || !scanner.digits(2, fields.minute)
        || !scanner.accept(':') || !scanner.digits(2, fields.second))
        return std::nullopt;
    // A dot with no digits after it fails inside fraction.
    if (scanner.peek() == '.') {
        if (!allowFraction)
            return std::nullopt;
        scanner.accept('.');
        if (!scanner.fraction(fields.micros))
            return std::nullopt;
    }

    // No zone leaves the offset at 0, so zone-less text reads as UTC.
    int offsetSeconds = 0;
    if (scanner.accept('Z') || scanner.accept('z')) {
        if (zone == ZonePresence::forbidden)
            return std::nullopt;
    } else if (scanner.peek() == '+' || scanner.peek() == '-') {
        if (zone == ZonePresence::forbidden || !readOffset(scanner, grammar, offsetSeconds))
            return std::nullopt;
    } else if (zone == ZonePresence::required) {
        return std::nullopt;
    }

    // Any trailing character fails; field ranges are checked only once the whole text has been
    // read.
    if (!scanner.atEnd() || !fields.isValid())
        return std::nullopt;
    return fields.toTimestamp(offsetSeconds);
}

// Writes `value` (0 or more) as exactly `width` digits at `out`.
void putDigits(char *out, int value, int width)
{
    // Fills from the last place backwards, so 7 at width 2 gives "07"; a value with more digits
    // than the width keeps only its lowest ones.
    for (int i = width - 1; i >= 0; --i) {
        out[i] = static_cast<char>('0' + value % 10);
        value /= 10;
    }
}

} // namespace

std::optional<Timestamp> TimestampText::parseBackend(std::string_view text)
{
    static constexpr Grammar backend{.allowSpaceSeparator = true, .allowCompactOffset = true};
    return parse(text, backend, ZonePresence::optional, true);
}

std::optional<Timestamp> TimestampText::parseRealtime(std::string_view text)
{
    static constexpr Grammar internet{};
    // An internet date-time, with or without fractional seconds.
    if (auto parsed = parse(text, internet, ZonePresence::required, true))
        return parsed;
    // The zone-less fixed forms, read as UTC. The feed writes columns without a zone with
    // their trailing fraction zeros dropped, so any fraction length up to nine digits is taken.
    return parse(text, internet, ZonePresence::forbidden, true);
}

std::string TimestampText::formatBackend(Timestamp timestamp)
{
    const CivilDateTime fields = CivilDateTime::fromTimestamp(timestamp);
    if (fields.year < 0 || fields.year > 9999) {
        // Outside four-digit years: the expanded form with a sign, which no backend column holds.
        char expanded[64];
        std::snprintf(expanded, sizeof(expanded), "%+d-%02d-%02dT%02d:%02d:%02d.%06d+00:00", fields.year, fields.month,
                      fields.day, fields.hour, fields.minute, fields.second, fields.micros);
        return expanded;
    }
    // Every letter of the template is overwritten at the offsets below; the dashes, "T", colons,
    // dot and "+00:00" stay as written.
    char text[] = "yyyy-MM-ddTHH:mm:ss.ffffff+00:00";
    putDigits(text, fields.year, 4);
    putDigits(text + 5, fields.month, 2);
    putDigits(text + 8, fields.day, 2);
    putDigits(text + 11, fields.hour, 2);
    putDigits(text + 14, fields.minute, 2);
    putDigits(text + 17, fields.second, 2);
    putDigits(text + 20, fields.micros, 6);
    // The array's size counts its terminating NUL, which the string leaves out.
    return std::string(text, sizeof(text) - 1);
}

QString TimestampText::formatBackendString(Timestamp timestamp)
{
    return QString::fromStdString(formatBackend(timestamp));
}
