/*
 * Resolves a project's colour token to a QColor, falling back to the theme accent. colorFromToken
 * trims the token and hands it to resolvedToken. resolvedToken tries, in order, an arbitrary
 * "bg-[#…]" value, the class table, a class of another shade mapped to its 500 entry, a raw hex
 * code and finally the palette table. Both tables are function-local statics built once, and they
 * hold hex text that colorFromHexString turns into a colour on each lookup.
 */
#include "design/ColorTokens.h"

#include "design/HexColor.h"

#include <QtCore/QHash>
#include <QtCore/QStringList>

#include <algorithm>

namespace {

// Utility class names and their hex codes.
const QHash<QString, QString> &classTable()
{
    static const QHash<QString, QString> table{
        {QStringLiteral("bg-red-400"), QStringLiteral("#f87171")},
        {QStringLiteral("bg-red-500"), QStringLiteral("#ef4444")},
        {QStringLiteral("bg-red-600"), QStringLiteral("#dc2626")},
        {QStringLiteral("bg-orange-400"), QStringLiteral("#fb923c")},
        {QStringLiteral("bg-orange-500"), QStringLiteral("#f97316")},
        {QStringLiteral("bg-amber-400"), QStringLiteral("#fbbf24")},
        {QStringLiteral("bg-amber-500"), QStringLiteral("#f59e0b")},
        {QStringLiteral("bg-amber-600"), QStringLiteral("#d97706")},
        {QStringLiteral("bg-yellow-500"), QStringLiteral("#eab308")},
        {QStringLiteral("bg-lime-500"), QStringLiteral("#84cc16")},
        {QStringLiteral("bg-green-400"), QStringLiteral("#4ade80")},
        {QStringLiteral("bg-green-500"), QStringLiteral("#22c55e")},
        {QStringLiteral("bg-green-600"), QStringLiteral("#16a34a")},
        {QStringLiteral("bg-emerald-400"), QStringLiteral("#34d399")},
        {QStringLiteral("bg-emerald-500"), QStringLiteral("#10b981")},
        {QStringLiteral("bg-teal-400"), QStringLiteral("#2dd4bf")},
        {QStringLiteral("bg-teal-500"), QStringLiteral("#14b8a6")},
        {QStringLiteral("bg-cyan-400"), QStringLiteral("#22d3ee")},
        {QStringLiteral("bg-cyan-500"), QStringLiteral("#06b6d4")},
        {QStringLiteral("bg-sky-500"), QStringLiteral("#0ea5e9")},
        {QStringLiteral("bg-blue-400"), QStringLiteral("#60a5fa")},
        {QStringLiteral("bg-blue-500"), QStringLiteral("#3b82f6")},
        {QStringLiteral("bg-blue-600"), QStringLiteral("#2563eb")},
        {QStringLiteral("bg-indigo-400"), QStringLiteral("#818cf8")},
        {QStringLiteral("bg-indigo-500"), QStringLiteral("#6366f1")},
        {QStringLiteral("bg-indigo-600"), QStringLiteral("#4f46e5")},
        {QStringLiteral("bg-violet-400"), QStringLiteral("#a78bfa")},
        {QStringLiteral("bg-violet-500"), QStringLiteral("#8b5cf6")},
        {QStringLiteral("bg-purple-400"), QStringLiteral("#c084fc")},
        {QStringLiteral("bg-purple-500"), QStringLiteral("#a855f7")},
        {QStringLiteral("bg-purple-600"), QStringLiteral("#9333ea")},
        {QStringLiteral("bg-fuchsia-500"), QStringLiteral("#d946ef")},
        {QStringLiteral("bg-pink-400"), QStringLiteral("#f472b6")},
        {QStringLiteral("bg-pink-500"), QStringLiteral("#ec4899")},
        {QStringLiteral("bg-rose-500"), QStringLiteral("#f43f5e")},
        {QStringLiteral("bg-slate-500"), QStringLiteral("#64748b")},
        {QStringLiteral("bg-stone-500"), QStringLiteral("#78716c")},
        {QStringLiteral("bg-zinc-500"), QStringLiteral("#71717a")},
        {QStringLiteral("bg-neutral-500"), QStringLiteral("#737373")},
    };
    return table;
}

const QHash<QString, QString> &paletteTable()
{
    static const QHash<QString, QString> table{
        {QStringLiteral("red"), QStringLiteral("#EF4444")},      {QStringLiteral("orange"), QStringLiteral("#F97316")},
        {QStringLiteral("amber"), QStringLiteral("#F59E0B")},    {QStringLiteral("yellow"), QStringLiteral("#EAB308")},
        {QStringLiteral("lime"), QStringLiteral("#84CC16")},     {QStringLiteral("green"), QStringLiteral("#22C55E")},
        {QStringLiteral("emerald"), QStringLiteral("#10B981")},  {QStringLiteral("teal"), QStringLiteral("#14B8A6")},
        {QStringLiteral("cyan"), QStringLiteral("#06B6D4")},     {QStringLiteral("sky"), QStringLiteral("#0EA5E9")},
        {QStringLiteral("blue"), QStringLiteral("#3B82F6")},     {QStringLiteral("indigo"), QStringLiteral("#6366F1")},
        {QStringLiteral("violet"), QStringLiteral("#8B5CF6")},   {QStringLiteral("purple"), QStringLiteral("#A855F7")},
        {QStringLiteral("fuchsia"), QStringLiteral("#D946EF")},  {QStringLiteral("pink"), QStringLiteral("#EC4899")},
        {QStringLiteral("rose"), QStringLiteral("#F43F5E")},     {QStringLiteral("slate"), QStringLiteral("#64748B")},
        {QStringLiteral("gray"), QStringLiteral("#71717A")},     {QStringLiteral("grey"), QStringLiteral("#71717A")},
        {QStringLiteral("zinc"), QStringLiteral("#71717A")},     {QStringLiteral("stone"), QStringLiteral("#78716C")},
        {QStringLiteral("graphite"), QStringLiteral("#374151")},
    };
    return table;
}

// A decimal whole number: an optional "+" and digits only, within 64 bits.
bool isDecimalInteger(const QString &text)
{
    const QStringView digits = text.startsWith(u'+') ? QStringView(text).sliced(1) : QStringView(text);
    // QChar::isDigit also accepts digits from other scripts, so the code-point limit keeps only
    // ASCII 0–9. An empty rest, from "" or a lone "+", fails.
    if (digits.isEmpty()
        || std::any_of(digits.begin(), digits.end(), [](QChar c) { return !c.isDigit() || c.unicode() > 0x7F; }))
        return false;
    bool fits = false;
    // toLongLong reports through fits whether the digits fit in 64 bits, so "99999999999999999999"
    // is rejected even though every character is a digit.
    [[maybe_unused]] const qint64 value = digits.toLongLong(&fits);
    return fits;
}

std::optional<QColor> classColor(const QString &className)
{
    const auto found = classTable().constFind(className);
    if (found == classTable().cend())
        return std::nullopt;
    return colorFromHexString(*found);
}

// "text-red-300" or "bg-red-700": the 500 shade of the named colour, letter case kept.
std::optional<QColor> shadeFreeClassColor(const QString &token)
{
    // Example: "text-red-300" splits into text, red and 300; the last piece is a number, so the
    // lookup is "bg-red-500". Empty pieces from doubled dashes are skipped. The colour name keeps
    // its case, so "text-Red-300" finds no class.
    const QStringList pieces = token.split(u'-', Qt::SkipEmptyParts);
    // Fewer than three pieces, such as "red-300", or a non-numeric last piece, such as
    // "bg-red-light", give nothing.
    if (pieces.size() < 3 || !isDecimalInteger(pieces.last()))
        return std::nullopt;
    return classColor(QStringLiteral("bg-") + pieces.at(pieces.size() - 2) + QStringLiteral("-500"));
}

std::optional<QColor> resolvedToken(const QString &token)
{
    // The size test needs at least "bg-[" plus "]". For "bg-[#10B981]", mid(4, size-5) yields
    // "#10B981". An empty or non-hex inner value falls through to the later steps.
    if (token.startsWith(u"bg-[") && token.endsWith(u']') && token.size() >= 5) {
        const QString inner = token.mid(4, token.size() - 5);
        if (inner.startsWith(u'#'))
            return colorFromHexString(inner);
    }
    // Exact class names are tried before the shade rule, so "bg-red-400" keeps its own entry
    // rather than becoming the 500 shade.
    if (auto color = classColor(token))
        return color;
    if (auto color = shadeFreeClassColor(token))
        return color;
    if (token.startsWith(u'#'))
        return colorFromHexString(token);
    // Only the palette step lowercases, so "Violet" resolves while class names stay
    // case-sensitive.
    return paletteColor(token.toLower());
}

} // namespace

QColor themeAccentColor(ColorAppearance appearance)
{
    // The dark appearance gets one fixed RGB value and light, the default, gets another.
    return appearance == ColorAppearance::dark ? QColor::fromRgb(59, 130, 246) : QColor::fromRgb(37, 99, 235);
}

std::optional<QColor> paletteColor(const QString &name)
{
    const auto found = paletteTable().constFind(name);
    if (found == paletteTable().cend())
        return std::nullopt;
    return colorFromHexString(*found);
}

QColor colorFromToken(const std::optional<QString> &token, ColorAppearance appearance)
{
    if (!token)
        return themeAccentColor(appearance);
    const QString trimmed = token->trimmed();
    if (trimmed.isEmpty())
        return themeAccentColor(appearance);
    // A null token, or one that is empty after trimming, shows the accent; otherwise any token
    // that resolves to nothing does too.
    return resolvedToken(trimmed).value_or(themeAccentColor(appearance));
}
