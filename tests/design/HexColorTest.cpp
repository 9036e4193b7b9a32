/*
 * Checks colorFromHexString. Exactly six hex digits in either case, with at most one leading hash
 * and surrounding whitespace, give an opaque colour. Three or eight digits, a doubled hash, a 0x
 * prefix, a sign, an inner space, non-hex letters or a colour name give nothing.
 */
#include "design/HexColor.h"

#include <gtest/gtest.h>

namespace {

TEST(ColorFromHexString, ReadsSixHexDigits)
{
    const QColor blue = QColor::fromRgb(0x3B, 0x82, 0xF6);
    for (const char *text : {"#3B82F6", "3b82f6", "  #3b82F6 \n", "\t3B82F6\r\n"}) {
        const auto color = colorFromHexString(QString::fromUtf8(text));
        ASSERT_TRUE(color) << text;
        EXPECT_EQ(*color, blue) << text;
        EXPECT_EQ(color->alpha(), 255);
    }
    EXPECT_EQ(colorFromHexString(QStringLiteral("#000000")), QColor(Qt::black));
    EXPECT_EQ(colorFromHexString(QStringLiteral("FFFFFF")), QColor(Qt::white));
}

TEST(ColorFromHexString, RejectsEverythingElse)
{
    for (const char *text :
         {"", "#", "#3B82F", "#3B82F6AA", "##3B82F6", "#abc", "3B82G6", "0x3B82", "#3B 2F6", "+3B82F", "red"})
        EXPECT_FALSE(colorFromHexString(QString::fromUtf8(text))) << text;
}

} // namespace
