/*
 * Supplies the icon and colour choices that both project sheets show. They come from static tables
 * built once and are turned into QVariantMap lists for QML. Icons are filtered by a
 * case-insensitive substring of their label or value, and each carries a glyph symbol. The swatch
 * table backs the labelled colour entries, the plain token list and the token-to-name lookup, so
 * all three share one order and one set of tokens.
 */
#include "ui/projectsheets/MacProjectCatalog.h"

#include "design/ColorTokens.h"
#include "design/ProjectIconGlyph.h"

#include <QtCore/QHash>
#include <QtCore/QVariantMap>

namespace {

// Both tables in the order the sheets show them; "list" and "bg-blue-500" are the defaults.
struct Swatch {
    // The token that colorFromToken turns into a paintable colour; the sheets pass it on as the
    // project colour.
    QString token;
    // The human name shown as the swatch label and returned by colorLabel.
    QString name;
};

// A function-local static builds the table on first use, so it never depends on the initialisation
// order of other globals.
const QList<Swatch> &swatches()
{
    static const QList<Swatch> entries{
        {QStringLiteral("bg-blue-500"), QStringLiteral("Blue")},
        {QStringLiteral("bg-green-500"), QStringLiteral("Green")},
        {QStringLiteral("bg-purple-500"), QStringLiteral("Purple")},
        {QStringLiteral("bg-amber-500"), QStringLiteral("Amber")},
        {QStringLiteral("bg-red-500"), QStringLiteral("Red")},
        {QStringLiteral("bg-pink-500"), QStringLiteral("Pink")},
        {QStringLiteral("bg-cyan-500"), QStringLiteral("Cyan")},
        {QStringLiteral("bg-indigo-500"), QStringLiteral("Indigo")},
        {QStringLiteral("bg-orange-500"), QStringLiteral("Orange")},
        {QStringLiteral("bg-teal-500"), QStringLiteral("Teal")},
        {QStringLiteral("bg-rose-500"), QStringLiteral("Rose")},
        {QStringLiteral("bg-sky-500"), QStringLiteral("Sky blue")},
        {QStringLiteral("bg-emerald-500"), QStringLiteral("Emerald")},
        {QStringLiteral("bg-violet-500"), QStringLiteral("Violet")},
        {QStringLiteral("bg-fuchsia-500"), QStringLiteral("Fuchsia")},
        {QStringLiteral("bg-lime-500"), QStringLiteral("Lime")},
        {QStringLiteral("bg-slate-500"), QStringLiteral("Slate")},
        {QStringLiteral("bg-stone-500"), QStringLiteral("Stone")},
        {QStringLiteral("bg-zinc-500"), QStringLiteral("Zinc")},
        {QStringLiteral("bg-neutral-500"), QStringLiteral("Neutral")},
        {QStringLiteral("bg-yellow-500"), QStringLiteral("Yellow")},
        {QStringLiteral("bg-red-600"), QStringLiteral("Dark red")},
        {QStringLiteral("bg-blue-600"), QStringLiteral("Dark blue")},
        {QStringLiteral("bg-green-600"), QStringLiteral("Dark green")},
        {QStringLiteral("bg-purple-600"), QStringLiteral("Dark purple")},
        {QStringLiteral("bg-indigo-600"), QStringLiteral("Dark indigo")},
        {QStringLiteral("bg-amber-600"), QStringLiteral("Dark amber")},
    };
    return entries;
}

} // namespace

const QList<MacProjectCatalog::Icon> &MacProjectCatalog::icons()
{
    // value is the stored icon name and label is the text shown and searched; the picker lists
    // them in this order.
    static const QList<Icon> table{
        {QStringLiteral("list"), QStringLiteral("List")},
        {QStringLiteral("smartphone"), QStringLiteral("Mobile")},
        {QStringLiteral("laptop"), QStringLiteral("Laptop")},
        {QStringLiteral("megaphone"), QStringLiteral("Marketing")},
        {QStringLiteral("briefcase"), QStringLiteral("Work")},
        {QStringLiteral("folder"), QStringLiteral("Folder")},
        {QStringLiteral("rocket"), QStringLiteral("Rocket")},
        {QStringLiteral("palette"), QStringLiteral("Art")},
        {QStringLiteral("file-text"), QStringLiteral("Memo")},
        {QStringLiteral("bar-chart-3"), QStringLiteral("Chart")},
        {QStringLiteral("trending-up"), QStringLiteral("Growth")},
        {QStringLiteral("target"), QStringLiteral("Target")},
        {QStringLiteral("star"), QStringLiteral("Star")},
        {QStringLiteral("wrench"), QStringLiteral("Tools")},
        {QStringLiteral("package"), QStringLiteral("Package")},
        {QStringLiteral("mail"), QStringLiteral("Email")},
        {QStringLiteral("film"), QStringLiteral("Film")},
        {QStringLiteral("music"), QStringLiteral("Music")},
        {QStringLiteral("home"), QStringLiteral("Home")},
        {QStringLiteral("shopping-cart"), QStringLiteral("Shopping")},
        {QStringLiteral("pin"), QStringLiteral("Pin")},
        {QStringLiteral("puzzle"), QStringLiteral("Puzzle")},
        {QStringLiteral("lightbulb"), QStringLiteral("Idea")},
        {QStringLiteral("lock"), QStringLiteral("Security")},
        {QStringLiteral("globe"), QStringLiteral("Web")},
        {QStringLiteral("calendar"), QStringLiteral("Calendar")},
        {QStringLiteral("check"), QStringLiteral("Check")},
        {QStringLiteral("gamepad-2"), QStringLiteral("Game")},
        {QStringLiteral("dumbbell"), QStringLiteral("Fitness")},
        {QStringLiteral("utensils-crossed"), QStringLiteral("Food")},
        {QStringLiteral("plane"), QStringLiteral("Travel")},
        {QStringLiteral("building-2"), QStringLiteral("Office")},
        {QStringLiteral("flask-conical"), QStringLiteral("Research")},
        {QStringLiteral("dollar-sign"), QStringLiteral("Finance")},
        {QStringLiteral("heart"), QStringLiteral("Heart")},
        {QStringLiteral("graduation-cap"), QStringLiteral("Education")},
        {QStringLiteral("trophy"), QStringLiteral("Trophy")},
        {QStringLiteral("zap"), QStringLiteral("Lightning")},
        {QStringLiteral("flame"), QStringLiteral("Fire")},
        {QStringLiteral("cloud-rain"), QStringLiteral("Rainbow")},
        {QStringLiteral("camera"), QStringLiteral("Camera")},
        {QStringLiteral("mic"), QStringLiteral("Mic")},
        {QStringLiteral("paintbrush"), QStringLiteral("Brush")},
        {QStringLiteral("ruler"), QStringLiteral("Design")},
        {QStringLiteral("key"), QStringLiteral("Key")},
        {QStringLiteral("hammer"), QStringLiteral("Build")},
        {QStringLiteral("book-open"), QStringLiteral("Books")},
        {QStringLiteral("gift"), QStringLiteral("Gift")},
        {QStringLiteral("sun"), QStringLiteral("Sun")},
        {QStringLiteral("moon"), QStringLiteral("Moon")},
        {QStringLiteral("paperclip"), QStringLiteral("Clip")},
        {QStringLiteral("car"), QStringLiteral("Car")},
        {QStringLiteral("truck"), QStringLiteral("Van")},
        {QStringLiteral("bus"), QStringLiteral("Bus")},
        {QStringLiteral("bike"), QStringLiteral("Bicycle")},
        {QStringLiteral("ambulance"), QStringLiteral("Ambulance")},
        {QStringLiteral("hard-hat"), QStringLiteral("Construction")},
        {QStringLiteral("settings"), QStringLiteral("Gear")},
        {QStringLiteral("link"), QStringLiteral("Link")},
        {QStringLiteral("landmark"), QStringLiteral("Building")},
        {QStringLiteral("store"), QStringLiteral("Store")},
        {QStringLiteral("hospital"), QStringLiteral("Hospital")},
    };
    return table;
}

const QStringList &MacProjectCatalog::colors()
{
    // Derived from swatches, so the token list and the labelled entries cannot drift apart.
    static const QStringList tokens = [] {
        QStringList list;
        for (const Swatch &entry : swatches())
            list.append(entry.token);
        return list;
    }();
    return tokens;
}

QList<MacProjectCatalog::Icon> MacProjectCatalog::filteredIcons(const QString &query)
{
    // Trimmed and lower-cased once; an empty or whitespace-only query returns the whole table.
    // Example: " Car " becomes "car", which matches Shopping through its value shopping-cart and
    // Car through both fields, giving [Shopping, Car] in table order.
    const QString needle = query.trimmed().toLower();
    if (needle.isEmpty())
        return icons();
    QList<Icon> matches;
    for (const Icon &icon : icons()) {
        // Either field can match, so an icon can be found by its stored name even when its label
        // differs.
        if (icon.label.toLower().contains(needle) || icon.value.toLower().contains(needle))
            matches.append(icon);
    }
    return matches;
}

QString MacProjectCatalog::colorLabel(const QString &token)
{
    // Built once; a function-local static is initialised once even when threads race to it.
    static const QHash<QString, QString> names = [] {
        QHash<QString, QString> byToken;
        // 27 is the number of swatches, so filling the hash never grows it.
        byToken.reserve(27);
        for (const Swatch &entry : swatches())
            byToken.insert(entry.token, entry.name);
        return byToken;
    }();
    // Tokens not in the table get the generic Project color label.
    return names.value(token, QStringLiteral("Project color"));
}

QVariantList MacProjectCatalog::iconEntries(const QString &query)
{
    QVariantList entries;
    for (const Icon &icon : filteredIcons(query)) {
        entries.append(QVariantMap{
            {QStringLiteral("value"), icon.value},
            {QStringLiteral("label"), icon.label},
            {QStringLiteral("symbol"),
             ProjectIconGlyph::symbolForIconName(icon.value).value_or(QStringLiteral("folder.fill"))},
        });
    }
    return entries;
}

QVariantList MacProjectCatalog::colorEntries()
{
    QVariantList entries;
    for (const Swatch &swatch : swatches()) {
        entries.append(QVariantMap{
            {QStringLiteral("token"), swatch.token},
            {QStringLiteral("label"), swatch.name},
            {QStringLiteral("color"), colorFromToken(swatch.token)},
        });
    }
    return entries;
}
