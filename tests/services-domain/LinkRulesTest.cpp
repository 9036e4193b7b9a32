#include "services/domain/LinkRules.h"

#include <gtest/gtest.h>

namespace {

TEST(NormalizedLinkURL, PrefixesHttpsUnlessTheTextHoldsASchemeSeparator)
{
    EXPECT_EQ(normalizedLinkURL(QStringLiteral("  example.com/a \n")), QStringLiteral("https://example.com/a"));
    EXPECT_EQ(normalizedLinkURL(QStringLiteral(" http://example.com ")), QStringLiteral("http://example.com"));
    EXPECT_EQ(normalizedLinkURL(QStringLiteral("ftp://files.example.com")), QStringLiteral("ftp://files.example.com"));
    // A bare colon is no scheme separator here, so javascript:alert(1) is treated as ordinary text
    // and prefixed.
    EXPECT_EQ(normalizedLinkURL(QStringLiteral("javascript:alert(1)")), QStringLiteral("https://javascript:alert(1)"));
    // Empty input still gets the prefix, so the result is only the scheme and separator.
    EXPECT_EQ(normalizedLinkURL(QString()), QStringLiteral("https://"));
}

TEST(NormalizedLinkURL, KeepsMailAddressesOpenable)
{
    EXPECT_EQ(normalizedLinkURL(QStringLiteral(" mailto:dana@example.com ")),
              QStringLiteral("mailto:dana@example.com"));
}

TEST(LinkHostLabel, ShowsHostWithoutWwwAndTheDecodedPath)
{
    EXPECT_EQ(linkHostLabel(QStringLiteral("https://www.example.com/docs/")), QStringLiteral("example.com/docs"));
    // Query and fragment are dropped, and %20 is decoded to a space in the shown path.
    EXPECT_EQ(linkHostLabel(QStringLiteral("example.com/a%20b?q=1#top")), QStringLiteral("example.com/a b"));
    EXPECT_EQ(linkHostLabel(QStringLiteral("https://example.com/")), QStringLiteral("example.com"));
    EXPECT_EQ(linkHostLabel(QStringLiteral("https://example.com:8443")), QStringLiteral("example.com"));
    EXPECT_EQ(linkHostLabel(QStringLiteral("https://www2.example.com")), QStringLiteral("www2.example.com"));
}

TEST(LinkHostLabel, AbsentWithoutAHostOrForTextThatIsNoURL)
{
    // A URL without a host, as with file and mailto, or a host holding a space, gives nullopt.
    EXPECT_EQ(linkHostLabel(QStringLiteral("file:///etc/passwd")), std::nullopt);
    EXPECT_EQ(linkHostLabel(QStringLiteral("mailto:dana@example.com")), std::nullopt);
    EXPECT_EQ(linkHostLabel(QStringLiteral("https://exa mple.com/")), std::nullopt);
}

TEST(LinkDisplayTitle, TitleThenHostLabelThenTheTextItself)
{
    EXPECT_EQ(linkDisplayTitle(QStringLiteral("example.com"), QStringLiteral("\t Spec \t")), QStringLiteral("Spec"));
    EXPECT_EQ(linkDisplayTitle(QStringLiteral("www.example.com/x"), QStringLiteral("   ")),
              QStringLiteral("example.com/x"));
    EXPECT_EQ(linkDisplayTitle(QStringLiteral("www.example.com/x"), std::nullopt), QStringLiteral("example.com/x"));
    // When no host label can be made, the untrimmed input itself is the title.
    EXPECT_EQ(linkDisplayTitle(QStringLiteral(" bad url "), std::nullopt), QStringLiteral(" bad url "));
}

struct OpenCase {
    const char *stored;
    const char *opened; // nullptr: shown but never opened
};

class OpenableLinkURL : public ::testing::TestWithParam<OpenCase> { };

TEST_P(OpenableLinkURL, OpensOnlyWebAndMailAddresses)
{
    const OpenCase &c = GetParam();
    const std::optional<QUrl> url = openableLinkURL(QString::fromUtf8(c.stored));
    if (c.opened) {
        ASSERT_TRUE(url.has_value()) << c.stored;
        EXPECT_EQ(url->toString(), QString::fromUtf8(c.opened));
    } else {
        // gtest builds the message after << only when the expectation fails, which is when url
        // holds a value, so the dereference runs only in that case.
        EXPECT_FALSE(url.has_value()) << c.stored << " opened as " << url->toString().toStdString();
    }
}

// Upper-case scheme and host come back lower-cased; javascript with "://" keeps its scheme and is
// refused, like file, ftp, vscode and smb; an empty host, an empty mailto or a host with a space
// is refused too.
INSTANTIATE_TEST_SUITE_P(Schemes, OpenableLinkURL,
                         ::testing::Values(OpenCase{"example.com/a", "https://example.com/a"},
                                           OpenCase{"HTTP://Example.com", "http://example.com"},
                                           OpenCase{"https://example.com/x?y=1", "https://example.com/x?y=1"},
                                           OpenCase{"mailto:dana@example.com", "mailto:dana@example.com"},
                                           OpenCase{"file:///etc/passwd", nullptr},
                                           OpenCase{"ftp://files.example.com", nullptr},
                                           OpenCase{"javascript://alert(1)", nullptr},
                                           OpenCase{"vscode://open?x", nullptr},
                                           OpenCase{"smb://server/share", nullptr}, OpenCase{"https://", nullptr},
                                           OpenCase{"mailto:", nullptr}, OpenCase{"https://exa mple.com", nullptr}));

} // namespace
