/*
 * Tests authenticated sealing. A box is 12 nonce bytes, ciphertext as long as the plaintext and 16
 * tag bytes, so it is 28 bytes longer than the plaintext. The tests cover round trips, fresh
 * nonces, fixed known answers, that any change to the box or a wrong key throws SealingError, and
 * that key and nonce sizes are enforced. Two further tests check Sha256 known answers and
 * SecureRandom lengths.
 */
#include "platform/security/Sealing.h"
#include "platform/security/SealingError.h"
#include "platform/security/SecureRandom.h"
#include "platform/security/Sha256.h"

#include <gtest/gtest.h>

#include <functional>

using namespace zelvor::security;

namespace {

QByteArray hex(const char *text)
{
    return QByteArray::fromHex(text);
}

// A fixed 32-byte key; seal refuses 31 and 33 bytes, as checked below.
const QByteArray key = hex("000102030405060708090a0b0c0d0e0f101112131415161718191a1b1c1d1e1f");

TEST(SealingTest, RoundTripKeepsEveryPlaintext)
{
    // Plaintexts are empty, one byte, a short text, and 1 MiB of zeros plus two high bytes. For
    // each, the box must be 28 bytes longer and open to the same bytes.
    for (const QByteArray &plaintext : {QByteArray(), QByteArray("x"), QByteArray(R"({"version":1})"),
                                        QByteArray(1 << 20, '\0') + QByteArray("\xff\x01", 2)}) {
        const auto box = Sealing::seal(key, plaintext);
        EXPECT_EQ(box.size(), plaintext.size() + 28);
        EXPECT_EQ(Sealing::open(key, box), plaintext);
    }
}

TEST(SealingTest, EverySealUsesAFreshNonce)
{
    const auto first = Sealing::seal(key, "same");
    const auto second = Sealing::seal(key, "same");
    // The first 12 bytes are the nonce, so two seals of the same text must differ there and
    // therefore in full.
    EXPECT_NE(first.left(12), second.left(12));
    EXPECT_NE(first, second);
}

// Known answers from the published AES-256-GCM test vectors: the combined form is
// nonce | ciphertext | tag, the layout other AES-GCM implementations read and write.
TEST(SealingTest, MatchesPublishedAesGcmVectors)
{
    const QByteArray zeroKey(32, '\0');
    const QByteArray zeroNonce(12, '\0');
    // sealWithNonce fixes the nonce so the output can be compared byte for byte. With an empty
    // plaintext the box is the nonce followed only by the 16-byte tag.
    EXPECT_EQ(Sealing::sealWithNonce(zeroKey, zeroNonce, {}), zeroNonce + hex("530f8afbc74536b9a963b4f1c4cb738b"));
    EXPECT_EQ(Sealing::sealWithNonce(zeroKey, zeroNonce, QByteArray(16, '\0')),
              zeroNonce + hex("cea7403d4d606b6e074ec5d3baf39d18") + hex("d0d1c8a799996bf0265b98b5d48ab919"));

    const auto vectorKey = hex("feffe9928665731c6d6a8f9467308308feffe9928665731c6d6a8f9467308308");
    const auto vectorNonce = hex("cafebabefacedbaddecaf888");
    const auto plaintext = hex("d9313225f88406e5a55909c5aff5269a86a7a9531534f7da2e4c303d8a318a72"
                               "1c3c0c95956809532fcf0e2449a6b525b16aedf5aa0de657ba637b391aafd255");
    const auto expected = vectorNonce
        + hex("522dc1f099567d07f47f37a32a84427d643a8cdcbfe5c0c97598a2bd2555d1aa"
              "8cb08e48590dbb3da7b08b1056828838c5f61e6393ba7a0abcc9f662898015ad")
        + hex("b094dac5d93471bdec1a502270e3cc6c");
    EXPECT_EQ(Sealing::sealWithNonce(vectorKey, vectorNonce, plaintext), expected);
    // Opening the expected box must return the plaintext, so open reads the same layout seal
    // writes.
    EXPECT_EQ(Sealing::open(vectorKey, expected), plaintext);
}

TEST(SealingTest, AnyTamperingIsDetected)
{
    const QByteArray plaintext("the workspace payload");
    const auto box = Sealing::seal(key, plaintext);
    // Copies the box with the low bit of one byte flipped. Index 0 lies in the nonce, 12 is the
    // first ciphertext byte and the last index lies in the tag.
    auto flipped = [&](int index) {
        auto copy = box;
        copy[index] = static_cast<char>(copy[index] ^ 0x01);
        return copy;
    };
    const QByteArray otherKey(32, '\x07');
    // 27 bytes is one short of nonce plus tag, too short for even an empty plaintext.
    const std::vector<std::pair<const char *, std::function<void()>>> cases = {
        {"nonce bit", [&] { Sealing::open(key, flipped(0)); }},
        {"ciphertext bit", [&] { Sealing::open(key, flipped(12)); }},
        {"tag bit", [&] { Sealing::open(key, flipped(box.size() - 1)); }},
        {"truncated", [&] { Sealing::open(key, box.left(box.size() - 1)); }},
        {"extended", [&] { Sealing::open(key, box + '\0'); }},
        {"other key", [&] { Sealing::open(otherKey, box); }},
        {"shorter than nonce and tag", [&] { Sealing::open(key, box.left(27)); }},
        {"empty", [&] { Sealing::open(key, {}); }},
    };
    for (const auto &[name, attempt] : cases) {
        EXPECT_THROW(attempt(), SealingError) << name;
    }
}

TEST(SealingTest, KeyAndNonceSizesAreEnforced)
{
    EXPECT_THROW(Sealing::seal(QByteArray(31, 'k'), "x"), SealingError);
    EXPECT_THROW(Sealing::seal(QByteArray(33, 'k'), "x"), SealingError);
    // open refuses a 16-byte key too, even when the 40-byte box is long enough to hold nonce and
    // tag.
    EXPECT_THROW(Sealing::open(QByteArray(16, 'k'), QByteArray(40, '\0')), SealingError);
    EXPECT_THROW(Sealing::sealWithNonce(key, QByteArray(11, 'n'), "x"), SealingError);
}

// 28 bytes is the smallest box open accepts, and it opens to an empty plaintext.
TEST(SealingTest, EmptyPlaintextBoxOfExactly28BytesOpens)
{
    const auto box = Sealing::seal(key, {});
    ASSERT_EQ(box.size(), 28);
    EXPECT_TRUE(Sealing::open(key, box).isEmpty());
}

TEST(DigestAndRandomTest, Sha256KnownAnswers)
{
    EXPECT_EQ(Sha256::hash({}).toHex(), "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
    EXPECT_EQ(Sha256::hash("abc").toHex(), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
}

TEST(DigestAndRandomTest, RandomBytesHaveTheAskedLengthAndDiffer)
{
    // A count of zero gives an empty array, while a negative count throws invalid_argument.
    EXPECT_EQ(SecureRandom::bytes(0).size(), 0);
    const auto first = SecureRandom::bytes(32);
    const auto second = SecureRandom::bytes(32);
    EXPECT_EQ(first.size(), 32);
    // Two 32-byte draws are expected to differ.
    EXPECT_NE(first, second);
    EXPECT_THROW(SecureRandom::bytes(-1), std::invalid_argument);
}

} // namespace
