/*
 * Turns a project's stored icon text into what it draws as. resolve first tries the trimmed text
 * as a single emoji, using Qt's grapheme boundaries and the ICU emoji properties of the first
 * scalar. If that fails, it looks up the untrimmed text, lowercased, in a static table that maps
 * web icon names to symbol names. symbolForIconName, iconNameCount and symbolNames all read that
 * same table, which is built on first use and never changed.
 */
#include "design/ProjectIconGlyph.h"

#include <QtCore/QHash>
#include <QtCore/QTextBoundaryFinder>

#include <unicode/uchar.h>

namespace {

// The keys are lowercase web icon names. symbolForIconName lowercases its argument before the
// lookup, so a key containing a capital letter could never be matched.
const QHash<QString, QString> &iconTable()
{
    // As a function-local static, the table is built on the first call and shared by every later
    // call.
    static const QHash<QString, QString> table{
        {QStringLiteral("list"), QStringLiteral("list.bullet")},
        {QStringLiteral("smartphone"), QStringLiteral("iphone")},
        {QStringLiteral("laptop"), QStringLiteral("laptopcomputer")},
        {QStringLiteral("megaphone"), QStringLiteral("megaphone.fill")},
        {QStringLiteral("briefcase"), QStringLiteral("briefcase.fill")},
        {QStringLiteral("folder"), QStringLiteral("folder.fill")},
        {QStringLiteral("rocket"), QStringLiteral("paperplane.fill")},
        {QStringLiteral("palette"), QStringLiteral("paintpalette.fill")},
        {QStringLiteral("file-text"), QStringLiteral("doc.text.fill")},
        {QStringLiteral("bar-chart-3"), QStringLiteral("chart.bar.fill")},
        {QStringLiteral("trending-up"), QStringLiteral("chart.line.uptrend.xyaxis")},
        {QStringLiteral("target"), QStringLiteral("target")},
        {QStringLiteral("star"), QStringLiteral("star.fill")},
        {QStringLiteral("wrench"), QStringLiteral("wrench.fill")},
        {QStringLiteral("package"), QStringLiteral("shippingbox.fill")},
        {QStringLiteral("mail"), QStringLiteral("envelope.fill")},
        {QStringLiteral("film"), QStringLiteral("film.fill")},
        {QStringLiteral("music"), QStringLiteral("music.note")},
        {QStringLiteral("home"), QStringLiteral("house.fill")},
        {QStringLiteral("shopping-cart"), QStringLiteral("cart.fill")},
        {QStringLiteral("pin"), QStringLiteral("pin.fill")},
        {QStringLiteral("puzzle"), QStringLiteral("puzzlepiece.fill")},
        {QStringLiteral("lightbulb"), QStringLiteral("lightbulb.fill")},
        {QStringLiteral("lock"), QStringLiteral("lock.fill")},
        {QStringLiteral("globe"), QStringLiteral("globe")},
        {QStringLiteral("calendar"), QStringLiteral("calendar")},
        {QStringLiteral("check"), QStringLiteral("checkmark")},
        {QStringLiteral("gamepad-2"), QStringLiteral("gamecontroller.fill")},
        {QStringLiteral("dumbbell"), QStringLiteral("dumbbell.fill")},
        {QStringLiteral("utensils-crossed"), QStringLiteral("fork.knife")},
        {QStringLiteral("plane"), QStringLiteral("airplane")},
        {QStringLiteral("building-2"), QStringLiteral("building.2.fill")},
        {QStringLiteral("flask-conical"), QStringLiteral("testtube.2")},
        {QStringLiteral("dollar-sign"), QStringLiteral("dollarsign")},
        {QStringLiteral("heart"), QStringLiteral("heart.fill")},
        {QStringLiteral("graduation-cap"), QStringLiteral("graduationcap.fill")},
        {QStringLiteral("trophy"), QStringLiteral("trophy.fill")},
        {QStringLiteral("zap"), QStringLiteral("bolt.fill")},
        {QStringLiteral("flame"), QStringLiteral("flame.fill")},
        {QStringLiteral("cloud-rain"), QStringLiteral("cloud.rain.fill")},
        {QStringLiteral("camera"), QStringLiteral("camera.fill")},
        {QStringLiteral("mic"), QStringLiteral("mic.fill")},
        {QStringLiteral("paintbrush"), QStringLiteral("paintbrush.fill")},
        {QStringLiteral("ruler"), QStringLiteral("ruler.fill")},
        {QStringLiteral("key"), QStringLiteral("key.fill")},
        {QStringLiteral("hammer"), QStringLiteral("hammer.fill")},
        {QStringLiteral("book-open"), QStringLiteral("book.fill")},
        {QStringLiteral("gift"), QStringLiteral("gift.fill")},
        {QStringLiteral("sun"), QStringLiteral("sun.max.fill")},
        {QStringLiteral("moon"), QStringLiteral("moon.fill")},
        {QStringLiteral("paperclip"), QStringLiteral("paperclip")},
        {QStringLiteral("car"), QStringLiteral("car.fill")},
        {QStringLiteral("truck"), QStringLiteral("box.truck.fill")},
        {QStringLiteral("bus"), QStringLiteral("bus.fill")},
        {QStringLiteral("bike"), QStringLiteral("bicycle")},
        {QStringLiteral("ambulance"), QStringLiteral("cross.case.fill")},
        {QStringLiteral("hard-hat"), QStringLiteral("wrench.and.screwdriver.fill")},
        {QStringLiteral("settings"), QStringLiteral("gearshape.fill")},
        {QStringLiteral("link"), QStringLiteral("link")},
        {QStringLiteral("landmark"), QStringLiteral("building.columns.fill")},
        {QStringLiteral("store"), QStringLiteral("bag.fill")},
        {QStringLiteral("hospital"), QStringLiteral("cross.fill")},
    };
    return table;
}

// Exactly one user-perceived character.
bool isSingleGrapheme(const QString &text)
{
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    // toNextBoundary from the start gives the end of the first grapheme, so it equals the length
    // only when the whole text is one grapheme; "ab" stops at 1 and fails.
    return finder.toNextBoundary() == text.size();
}

bool isEmojiScalar(char32_t scalar)
{
    const auto c = static_cast<UChar32>(scalar);
    // Either property is enough, so a scalar that has Emoji but not Emoji_Presentation is accepted
    // too.
    return u_hasBinaryProperty(c, UCHAR_EMOJI_PRESENTATION) || u_hasBinaryProperty(c, UCHAR_EMOJI);
}

} // namespace

ProjectIconGlyph ProjectIconGlyph::resolve(const std::optional<QString> &icon)
{
    // A project with no stored icon resolves to Kind::none with empty text.
    if (!icon)
        return {};
    // Only the emoji test uses the trimmed text, and the emoji returned is the trimmed text.
    const QString trimmed = icon->trimmed();
    if (!trimmed.isEmpty() && isSingleGrapheme(trimmed)) {
        // Only the first scalar is tested and stands for the whole grapheme, for example the base
        // of an emoji followed by modifiers or joiners.
        const char32_t first = trimmed.toUcs4().constFirst();
        if (isEmojiScalar(first))
            return {Kind::emoji, trimmed};
    }
    // The name lookup takes the stored text untrimmed, so "Star" finds "star" through lowercasing,
    // while " star" with a leading space does not.
    if (!icon->isEmpty()) {
        if (std::optional<QString> symbol = symbolForIconName(*icon))
            return {Kind::symbol, *symbol};
    }
    // The text is neither an emoji nor a known name, so callers get Kind::none and empty text.
    return {};
}

std::optional<QString> ProjectIconGlyph::symbolForIconName(const QString &iconName)
{
    // The name is lowercased before the lookup, so "FOLDER" and "folder" both give "folder.fill".
    const auto found = iconTable().constFind(iconName.toLower());
    if (found == iconTable().constEnd())
        return std::nullopt;
    return *found;
}

int ProjectIconGlyph::iconNameCount()
{
    // This counts web names, which can exceed the length of symbolNames when two names share a
    // symbol.
    return static_cast<int>(iconTable().size());
}

QStringList ProjectIconGlyph::symbolNames()
{
    // values() follows QHash order, which is unspecified, so callers cannot rely on the order of
    // this list.
    QStringList names = iconTable().values();
    // removeDuplicates keeps the first occurrence of each symbol name.
    names.removeDuplicates();
    return names;
}
