/*
 * Unit checks, run without any backend, of two validation rules. DeviceTokenEndpoint::isValidToken
 * decides which device-token strings are accepted. Invitee::normalizedEmail trims and lower-cases
 * an address, or throws WebApiError when it refuses one.
 */
#include "webapi/DeviceTokenEndpoint.h"
#include "webapi/Invitee.h"
#include "webapi/WebApiError.h"

#include <gtest/gtest.h>

TEST(DeviceTokenRules, AcceptsHexadecimalTokensOfTheStoredLengths)
{
    // Hexadecimal strings of 32, 64 or 512 characters pass. Lengths 30, 31, 33 and 514 fail, as do
    // a non-hex 'g', an inner space and the empty string.
    const struct {
        QString token;
        bool valid;
    } cases[] = {
        {QString(32, 'a'), true},   {QString(512, 'F'), true},       {QString(64, '0'), true},
        {QString(30, 'a'), false},  {QString(31, 'a'), false},       {QString(33, 'a'), false},
        {QString(514, 'a'), false}, {QString(63, 'a') + "g", false}, {QString(62, 'a') + " a", false},
        {QString(), false},
    };
    // The streamed size names the failing case, since many of these tokens print alike.
    for (const auto &c : cases)
        EXPECT_EQ(DeviceTokenEndpoint::isValidToken(c.token), c.valid) << c.token.size();
}

TEST(InviteeRules, NormalisesAddressesAndRefusesOthers)
{
    EXPECT_EQ(Invitee::normalizedEmail("  Ada@Example.COM \n"), "ada@example.com");
    for (const char *bad : {"", "ada", "ada@", "@example.com", "ada@example", "a b@example.com", "ada@@example.com"})
        EXPECT_THROW(Invitee::normalizedEmail(QString::fromUtf8(bad)), WebApiError) << bad;
    // This address has a valid shape but runs to 262 characters, so it is refused by length alone.
    EXPECT_THROW(Invitee::normalizedEmail(QString(250, 'a') + "@example.com"), WebApiError);
}
