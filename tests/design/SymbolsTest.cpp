/*
 * Checks the symbol table three ways: against the Material Icons font file, against every symbol
 * name the QML sources spell out, and against the names the project icon table maps to. It also
 * checks how ProjectIconGlyph::resolve sorts an icon string into an emoji, a known symbol name or
 * nothing, and that canRender agrees with resolve. The QML check scans the source tree on disk, so
 * it reads ZELVOR_SOURCE_DIR at build time.
 */
#include "design/ProjectIconGlyph.h"
#include "design/SymbolTable.h"
#include "support/QtTestApp.h"

#include <QtCore/QDirIterator>
#include <QtCore/QFile>
#include <QtCore/QRegularExpression>
#include <QtGui/QRawFont>

#include <gtest/gtest.h>

namespace {

// The test asserts this font is valid rather than skipping, so a machine without the font fails
// here.
const QString materialIconsFile =
    QStringLiteral("/usr/share/fonts/truetype/material-design-icons-iconfont/MaterialIcons-Regular.ttf");

TEST(SymbolTable, EveryNameHasAGlyphInTheSymbolFont)
{
    // The GUI application is made to exist before the raw font is loaded.
    ensureQtGuiApp();
    const QRawFont font(materialIconsFile, 24);
    ASSERT_TRUE(font.isValid()) << "the install script installs the Material Icons font";
    for (const QString &symbol : symbol_table::names()) {
        // The result of glyph is dereferenced without a check, so every name that names() returns
        // must have a glyph.
        const QChar glyph = *symbol_table::glyph(symbol);
        EXPECT_TRUE(font.supportsCharacter(glyph)) << symbol.toStdString();
    }
}

// Every symbol name the views ask for in QML ("name: ...", "symbol: ...", Symbols.glyph(...)) is
// in the symbol table. The symbols C++ sets are checked where each list of them lives: the
// project icons here, the surfaces and menus beside their tests.
TEST(SymbolTable, EverySymbolTheQmlSourcesNameIsInTheTable)
{
    // Matches one of the keywords, an optional colon and a quoted lower-case name that may be
    // dotted, and captures the name. For example, symbol: "paperplane.fill" captures
    // paperplane.fill. Any name: "..." property whose value fits this pattern is also taken as a
    // symbol.
    static const QRegularExpression qmlUse(
        QStringLiteral(R"re((?:\bsymbol|\bname|Symbols\.glyph\(|symbolName)\s*:?\s*"([a-z0-9]+(?:\.[a-z0-9]+)*)")re"));
    QStringList missing;
    int uses = 0;
    // The source directory macro is a string literal, and it is pasted onto "/src" at compile
    // time.
    QDirIterator files(QStringLiteral(ZELVOR_SOURCE_DIR "/src"), {QStringLiteral("*.qml")}, QDir::Files,
                       QDirIterator::Subdirectories);
    while (files.hasNext()) {
        QFile file(files.next());
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(file.readAll());
        for (const QRegularExpressionMatch &match : qmlUse.globalMatch(text)) {
            ++uses;
            if (!symbol_table::glyph(match.captured(1)))
                missing.append(file.fileName() + u' ' + match.captured(1));
        }
    }
    // Without this, a regex that matched nothing or a wrong source path would leave missing empty,
    // and the test would pass.
    EXPECT_GT(uses, 0);
    EXPECT_TRUE(missing.isEmpty()) << missing.join(u'\n').toStdString();
}

// A project's icon name draws as its symbol: every one the icon table can stand for has a glyph.
TEST(SymbolTable, EveryProjectIconSymbolIsInTheTable)
{
    // Both counts pin the sizes of the tables, so adding or dropping icon names shows up here.
    EXPECT_EQ(ProjectIconGlyph::iconNameCount(), 62);
    const QStringList symbols = ProjectIconGlyph::symbolNames();
    EXPECT_GE(symbols.size(), 50);
    for (const QString &symbol : symbols)
        EXPECT_TRUE(symbol_table::glyph(symbol)) << symbol.toStdString();
}

TEST(ProjectIconGlyph, EmojiDrawAsTextKnownNamesAsSymbolsAndTheRestNotAtAll)
{
    using Kind = ProjectIconGlyph::Kind;
    struct Case {
        std::optional<QString> icon;
        Kind kind;
        QString text;
    };
    // A single emoji, including a joined sequence, a digit or #, draws as text once the
    // surrounding whitespace is trimmed, while two emoji draw as nothing. Names match regardless
    // of case, but a leading space on a name gives none. Null and empty both give none, and text
    // is then empty.
    const Case cases[] = {
        {QStringLiteral("🚀"), Kind::emoji, QStringLiteral("🚀")},
        {QStringLiteral("  🚀 \n"), Kind::emoji, QStringLiteral("🚀")},
        {QStringLiteral("👩‍💻"), Kind::emoji, QStringLiteral("👩‍💻")},
        {QStringLiteral("7"), Kind::emoji, QStringLiteral("7")},
        {QStringLiteral("#"), Kind::emoji, QStringLiteral("#")},
        {QStringLiteral("🚀🚀"), Kind::none, QString()},
        {QStringLiteral("rocket"), Kind::symbol, QStringLiteral("paperplane.fill")},
        {QStringLiteral("ROCKET"), Kind::symbol, QStringLiteral("paperplane.fill")},
        {QStringLiteral("Rocket"), Kind::symbol, QStringLiteral("paperplane.fill")},
        {QStringLiteral(" rocket"), Kind::none, QString()},
        {QStringLiteral("a"), Kind::none, QString()},
        {QStringLiteral("unicorn"), Kind::none, QString()},
        {QString(), Kind::none, QString()},
        {std::nullopt, Kind::none, QString()},
    };
    for (const Case &c : cases) {
        const ProjectIconGlyph glyph = ProjectIconGlyph::resolve(c.icon);
        EXPECT_EQ(glyph.kind, c.kind) << c.icon.value_or("<none>").toStdString();
        EXPECT_EQ(glyph.text, c.text) << c.icon.value_or("<none>").toStdString();
        // canRender must say yes exactly when resolve finds something to draw.
        EXPECT_EQ(ProjectIconGlyph::canRender(c.icon), c.kind != Kind::none);
    }
}

} // namespace
