#include "viewmodels/search/SearchMatchKey.h"

#include <gtest/gtest.h>

TEST(SearchMatchKeyTest, MatchesWholeCharactersCaseAsideAccentsCounting)
{
    struct Case {
        const char *title;
        const char *query;
        bool matches;
    };
    const Case cases[] = {
        {"Café menu", "café", true},
        {"Café menu", "CAFÉ", true},
        // The accent counts: "e" is not the whole of "é".
        {"Café menu", "cafe", false},
        {"Cafe menu", "café", false},
        // Composed and decomposed spellings are the same text.
        {"Cafe\xCC\x81 menu", "caf\xC3\xA9", true},
        {"Caf\xC3\xA9 menu", "cafe\xCC\x81", true},
        {"Überblick", "über", true},
        {"Überblick", "uber", false},
        {"Launch PLAN", "h p", true},
        // An emoji with a skin tone is one character; its base alone is not.
        {"Ship it \xF0\x9F\x91\x8D\xF0\x9F\x8F\xBD", "\xF0\x9F\x91\x8D", false},
        {"Ship it \xF0\x9F\x91\x8D\xF0\x9F\x8F\xBD", "\xF0\x9F\x91\x8D\xF0\x9F\x8F\xBD", true},
        {"Ship it \xF0\x9F\x91\x8D", "\xF0\x9F\x91\x8D", true},
        {"Family \xF0\x9F\x91\xA8\xE2\x80\x8D\xF0\x9F\x91\xA9\xE2\x80\x8D\xF0\x9F\x91\xA7", "\xF0\x9F\x91\xA8", false},
        {"a.*b literally", "a.*b", true},
        {"50% off", "%", true},
        {"anything", "", false},
    };
    for (const Case &c : cases) {
        const SearchMatchKey title(QString::fromUtf8(c.title));
        EXPECT_EQ(title.contains(SearchMatchKey(QString::fromUtf8(c.query))), c.matches) << c.title << " / " << c.query;
    }
}

TEST(SearchMatchKeyTest, ALaterOccurrenceOnWholeCharactersStillMatches)
{
    // The first "e" carries an accent; the second does not.
    EXPECT_TRUE(
        SearchMatchKey(QString::fromUtf8("Cafe\xCC\x81 de Paris")).contains(SearchMatchKey(QStringLiteral("e"))));
}
