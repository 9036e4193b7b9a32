/*
 * Checks how profile_names builds a display name and initials from an optional name and email. The
 * trimmed name wins when not blank, then the trimmed email, then Unnamed. Initials take the first
 * character of each of the first two words, upper-cased, and become a question mark when no word
 * yields a letter.
 */
#include "design/ProfileNames.h"

#include <gtest/gtest.h>

namespace {

struct NameCase {
    std::optional<QString> name;
    std::optional<QString> email;
    QString displayName;
    QString initials;
};

TEST(ProfileNames, DisplayNameAndInitials)
{
    // Words split at runs of spaces, hyphens, dots and the at sign, but not at an apostrophe or a
    // no-break space. Upper-casing may lengthen a letter, as ß gives SS. A letter keeps its
    // combining accent, an emoji sequence stays whole, ideographs pass unchanged, and only two
    // words count. The display name trims spaces and tabs but keeps a trailing line feed.
    const NameCase cases[] = {
        {QStringLiteral("  Mia Chen \t"), std::nullopt, QStringLiteral("Mia Chen"), QStringLiteral("MC")},
        {QStringLiteral("mia"), std::nullopt, QStringLiteral("mia"), QStringLiteral("M")},
        {QStringLiteral("Ana Maria Lopez"), std::nullopt, QStringLiteral("Ana Maria Lopez"), QStringLiteral("AM")},
        {QStringLiteral("Jean-Luc Picard"), std::nullopt, QStringLiteral("Jean-Luc Picard"), QStringLiteral("JP")},
        {QStringLiteral("Dr.Who"), std::nullopt, QStringLiteral("Dr.Who"), QStringLiteral("DW")},
        {QStringLiteral("Mia    Chen"), std::nullopt, QStringLiteral("Mia    Chen"), QStringLiteral("MC")},
        {QStringLiteral("o'neil smith"), std::nullopt, QStringLiteral("o'neil smith"), QStringLiteral("OS")},
        {std::nullopt, QStringLiteral("mia.chen@example.com"), QStringLiteral("mia.chen@example.com"),
         QStringLiteral("MC")},
        {QStringLiteral("   "), QStringLiteral("mia@example.com"), QStringLiteral("mia@example.com"),
         QStringLiteral("ME")},
        {std::nullopt, std::nullopt, QStringLiteral("Unnamed"), QStringLiteral("?")},
        {QStringLiteral(" "), QStringLiteral("   "), QStringLiteral("Unnamed"), QStringLiteral("?")},
        {QStringLiteral(". @ ."), std::nullopt, QStringLiteral(". @ ."), QStringLiteral("?")},
        {QStringLiteral("ßanne Öz"), std::nullopt, QStringLiteral("ßanne Öz"), QStringLiteral("SSÖ")},
        {QStringLiteral("Mia\n"), std::nullopt, QStringLiteral("Mia\n"), QStringLiteral("M")},
        {QStringLiteral("王 小明"), std::nullopt, QStringLiteral("王 小明"), QStringLiteral("王小")},
        {QStringLiteral("Élodie e\u0301tienne"), std::nullopt, QStringLiteral("Élodie e\u0301tienne"),
         QStringLiteral("ÉE\u0301")},
        {QStringLiteral("👩‍💻 Dev"), std::nullopt, QStringLiteral("👩‍💻 Dev"),
         QStringLiteral("👩‍💻D")},
        {QStringLiteral("Mia\u00A0Chen "), std::nullopt, QStringLiteral("Mia\u00A0Chen"), QStringLiteral("M")},
    };
    for (const NameCase &c : cases) {
        const std::string label =
            c.name.value_or("<none>").toStdString() + " / " + c.email.value_or("<none>").toStdString();
        EXPECT_EQ(profile_names::displayName(c.name, c.email), c.displayName) << label;
        EXPECT_EQ(profile_names::initials(c.name, c.email), c.initials) << label;
    }
}

// The Profile overloads read the profile's name and email, so a profile with only an email falls
// back to it for both texts.
TEST(ProfileNames, ReadsTheProfilesNameAndEmail)
{
    Profile profile;
    profile.email = QStringLiteral("sam@example.com");
    EXPECT_EQ(profile_names::displayName(profile), QStringLiteral("sam@example.com"));
    EXPECT_EQ(profile_names::initials(profile), QStringLiteral("SE"));
}

} // namespace
