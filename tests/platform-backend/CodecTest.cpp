/*
 * Unit tests of the backend codecs that need no server. They cover realtime frames in both
 * directions, Postgres change payloads and join filters, auth sessions read from token answers and
 * from storage, each service's error bodies mapped to BackendError, JSON body parsing, and PKCE
 * codes. Every input is a literal, so a failing test points at the rules of a single decoder.
 */
#include "platform/backend/AuthSession.h"
#include "platform/backend/ErrorResponse.h"
#include "platform/backend/PhoenixMessage.h"
#include "platform/backend/PhoenixPush.h"
#include "platform/backend/PkceCode.h"
#include "platform/backend/PostgresChange.h"
#include "platform/backend/PostgresChangeFilter.h"
#include "platform/foundation/JsonDecodingError.h"
#include "support/JsonAt.h"

#include <gtest/gtest.h>

#include <functional>

using namespace zelvor::backend;
using nlohmann::ordered_json;
using zelvor::testing::jsonTextAt;

TEST(PhoenixMessage, RoundTripsTheFiveElementFrame)
{
    PhoenixPush push{QStringLiteral("1"),
                     QStringLiteral("2"),
                     QStringLiteral("realtime:rt-tasks:AB"),
                     QStringLiteral("phx_join"),
                     {{"config", {{"private", false}}}}};
    // The five members are written as a JSON array in the order join ref, ref, topic, event,
    // payload.
    EXPECT_EQ(push.encode(),
              QStringLiteral(R"(["1","2","realtime:rt-tasks:AB","phx_join",{"config":{"private":false}}])"));
    const auto message = PhoenixMessage::decode(push.encode());
    EXPECT_EQ(message.joinRef, push.joinRef);
    EXPECT_EQ(message.ref, push.ref);
    EXPECT_EQ(message.topic, push.topic);
    EXPECT_EQ(message.event, push.event);
    EXPECT_EQ(message.payload.dump(), push.payload.dump());

    const auto heartbeat =
        PhoenixMessage::decode(QStringLiteral(R"([null,"7","phoenix","phx_reply",{"status":"ok"}])"));
    EXPECT_FALSE(heartbeat.joinRef);
    EXPECT_EQ(heartbeat.ref, QStringLiteral("7"));
    EXPECT_EQ(jsonTextAt(heartbeat.payload, {"status"}), "ok");

    // Refs the server writes as numbers read as their text.
    const auto numbered = PhoenixMessage::decode(QStringLiteral(R"([3,18446744073709551615,"t","e",null])"));
    EXPECT_EQ(numbered.joinRef, QStringLiteral("3"));
    // The largest unsigned 64-bit value comes back digit for digit, not rounded through a
    // floating-point number.
    EXPECT_EQ(numbered.ref, QStringLiteral("18446744073709551615"));
    // A null payload stays null rather than becoming an empty object.
    EXPECT_TRUE(numbered.payload.isNull());
}

TEST(PhoenixMessage, ThePayloadOutlivesTheTextAndCopiesOfTheMessage)
{
    std::optional<PhoenixMessage> copy;
    {
        // The text is a temporary, so the copy made at the next line would read freed memory if
        // the payload still pointed into it.
        const auto message = PhoenixMessage::decode(QStringLiteral(R"([null,null,"t","e",{"data":{"k":"v"}}])"));
        copy = message;
    }
    EXPECT_EQ(jsonTextAt(copy->payload, {"data", "k"}), "v");
}

TEST(PhoenixMessage, GarbageFramesFailWithAClearMessage)
{
    // Each frame breaks one rule: empty, not JSON, an object, three elements, a numeric topic, a
    // null event, an object join ref, a fractional ref, six elements, unterminated.
    for (const char *frame :
         {"", "not json", "{}", "[1,2,3]", R"([null,null,5,"e",{}])", R"([null,null,"t",null,{}])",
          R"([{},null,"t","e",{}])", R"([null,1.5,"t","e",{}])", R"([null,null,"t","e",{},6])", "[\"unterminated"}) {
        try {
            PhoenixMessage::decode(QString::fromUtf8(frame));
            ADD_FAILURE() << "accepted " << frame;
        } catch (const BackendError &error) {
            EXPECT_EQ(error.kind(), BackendError::Kind::Protocol);
            // Every failure has the Protocol kind and a common prefix, and the loop prints the
            // frame that broke the rule.
            EXPECT_TRUE(error.description().startsWith(QStringLiteral("Malformed realtime frame"))) << frame;
        }
    }
}

TEST(PostgresChange, ReadsInsertUpdateDeleteAndRejectsBadShapes)
{
    const auto fromText = [](const char *text) {
        const JsonView data = JsonView::parse(text);
        return PostgresChange::fromPayloadData(data, data);
    };
    const auto update = fromText(R"({
        "schema":"public","table":"tasks","commit_timestamp":"2026-01-01T00:00:00Z","type":"UPDATE",
        "record":{"id":"A","title":"new"},"old_record":{"id":"A"},"columns":[],"errors":null})");
    EXPECT_EQ(update.type, PostgresChange::Type::Update);
    EXPECT_EQ(update.table, QStringLiteral("tasks"));
    EXPECT_EQ(update.commitTimestamp, QStringLiteral("2026-01-01T00:00:00Z"));
    EXPECT_EQ(jsonTextAt(update.record, {"title"}), "new");
    EXPECT_EQ(jsonTextAt(update.oldRecord, {"id"}), "A");

    // A delete may name its type under "eventType", and its null record reads as an empty object.
    const auto remove =
        fromText(R"({"schema":"public","table":"tasks","eventType":"DELETE","old_record":{"id":"A"},"record":null})");
    EXPECT_EQ(remove.type, PostgresChange::Type::Delete);
    EXPECT_TRUE(remove.record.isObject());
    EXPECT_EQ(remove.record.size(), 0u);

    // Rejected in turn: not an object, an unknown type, no schema, an array record, a numeric
    // type, a null type, a numeric timestamp.
    for (const char *bad :
         {R"([])", R"({"schema":"public","table":"t","type":"TRUNCATE"})", R"({"table":"t","type":"INSERT"})",
          R"({"schema":"public","table":"t","type":"INSERT","record":[1]})",
          R"({"schema":"public","table":"t","type":7})", R"({"schema":"public","table":"t","type":null})",
          R"({"schema":"public","table":"t","type":"INSERT","commit_timestamp":1})"}) {
        EXPECT_THROW(fromText(bad), BackendError) << bad;
    }
}

TEST(PostgresChangeFilter, JoinConfigCarriesEventSchemaTableAndFilter)
{
    const QUuid user = QUuid::fromString(QStringLiteral("{0b7a6b1e-4c1d-4d8e-9f00-aabbccddeeff}"));
    PostgresChangeFilter filter{PostgresChangeEvent::Insert, QStringLiteral("public"), QStringLiteral("notifications"),
                                FilterCondition(QStringLiteral("user_id"), FilterOperator::Eq, user)};
    // The filter is written as column=operator.value, with the UUID in upper case and without
    // braces.
    EXPECT_EQ(filter.toJoinConfig(), ordered_json::parse(R"({"event":"INSERT","schema":"public","table":"notifications",
        "filter":"user_id=eq.0B7A6B1E-4C1D-4D8E-9F00-AABBCCDDEEFF"})"));
    // A filter that names only a table writes no "filter" key at all.
    PostgresChangeFilter everything;
    everything.table = QStringLiteral("tasks");
    EXPECT_FALSE(everything.toJoinConfig().contains("filter"));
}

TEST(AuthSession, ReadsATokenAnswerAndRoundTripsThroughStorage)
{
    const Timestamp now = Timestamp::fromSeconds(1'700'000'000);
    const auto json = ordered_json::parse(R"({"access_token":"jwt","token_type":"bearer","expires_in":3600,
        "refresh_token":"r1","user":{"id":"0b7a6b1e-4c1d-4d8e-9f00-aabbccddeeff","email":"ann@example.com",
        "user_metadata":{"name":"Ann"}}})");
    const auto session = AuthSession::fromJson(json, now);
    // expiresAt is the current time plus expires_in, 1,700,000,000 + 3600.
    EXPECT_EQ(session.expiresAt, 1'700'003'600);
    EXPECT_EQ(session.user.email, QStringLiteral("ann@example.com"));
    EXPECT_EQ(session.user.raw["user_metadata"]["name"], "Ann");
    // A different current time still gives an equal session, so a stored session keeps its expiry
    // rather than recomputing it from expires_in.
    EXPECT_EQ(AuthSession::fromJson(session.toJson(), Timestamp::fromSeconds(1)), session);

    EXPECT_FALSE(session.needsRefresh(now));
    // With an hour's token, the margin works out to 60 s: at 3539 s there are 61 s left, so no
    // refresh; at 3540 s there are 60 s left, so refresh.
    EXPECT_FALSE(session.needsRefresh(now.addSeconds(3539)));
    EXPECT_TRUE(session.needsRefresh(now.addSeconds(3540)));
    // At the very moment of expiry, a zero-second window already counts as expiring.
    EXPECT_TRUE(session.expiresWithin(0, now.addSeconds(3600)));
}

TEST(AuthSession, ShortLivedTokensRenewAtHalfTheirLifetime)
{
    AuthSession session;
    session.expiresIn = 10;
    session.expiresAt = 1'000;
    // For a 10 s token the margin is half, 5 s: at 994 there are 6 s left, and at 995 only 5.
    EXPECT_EQ(session.refreshMarginSeconds(), 5);
    EXPECT_FALSE(session.needsRefresh(Timestamp::fromSeconds(994)));
    EXPECT_TRUE(session.needsRefresh(Timestamp::fromSeconds(995)));
}

TEST(AuthSession, BadAnswersNameTheKey)
{
    const Timestamp now = Timestamp::fromSeconds(1);
    struct Case {
        const char *json;
        const char *key;
    };
    // Each answer spoils one key. With neither expires_in nor expires_at the error names
    // expires_at, and the last case shows refresh_token is checked before user.id.
    for (
        const Case &c :
        {Case{
             R"({"token_type":"bearer","expires_in":1,"refresh_token":"r","user":{"id":"0b7a6b1e-4c1d-4d8e-9f00-aabbccddeeff"}})",
             "access_token"},
         Case{R"({"access_token":"a","refresh_token":"r","user":{"id":"0b7a6b1e-4c1d-4d8e-9f00-aabbccddeeff"}})",
              "expires_at"},
         Case{R"({"access_token":"a","expires_in":1,"refresh_token":"r","user":{"id":"nope"}})", "user.id"},
         Case{R"({"access_token":"a","expires_in":1,"user":{}})", "refresh_token"}}) {
        try {
            AuthSession::fromJson(ordered_json::parse(c.json), now);
            ADD_FAILURE() << c.json;
        } catch (const JsonDecodingError &error) {
            EXPECT_EQ(error.keyPath(), c.key) << c.json;
        }
    }
}

TEST(ErrorResponse, ReadsTheErrorValuesOfEachService)
{
    struct Case {
        int status;
        const char *body;
        BackendError::Kind kind;
        const char *code;
        const char *inText;
    };
    // The bodies take four error shapes, then three that fall back to the HTTP status: an HTML
    // page, an empty body and cut-off JSON, which give no code and the body after the status.
    const Case cases[] = {
        {409,
         R"({"code":"23505","details":"Key (id)=(1) already exists.","hint":null,"message":"duplicate key value violates unique constraint"})",
         BackendError::Kind::Api, "23505",
         "duplicate key value violates unique constraint (code 23505) Details: Key (id)=(1) already exists."},
        {400, R"({"code":400,"error_code":"invalid_credentials","msg":"Invalid login credentials"})",
         BackendError::Kind::Api, "invalid_credentials", "Invalid login credentials (code invalid_credentials)"},
        {400, R"({"error":"invalid_grant","error_description":"Invalid Refresh Token"})", BackendError::Kind::Api,
         "invalid_grant", "Invalid Refresh Token"},
        {409, R"({"statusCode":"409","error":"Duplicate","message":"The resource already exists"})",
         BackendError::Kind::Api, "Duplicate", "The resource already exists (code Duplicate)"},
        {502, "<html>Bad gateway</html>", BackendError::Kind::HttpStatus, "", "status 502: <html>Bad gateway</html>"},
        {500, "", BackendError::Kind::HttpStatus, "", "status 500"},
        {500, R"({"message":)", BackendError::Kind::HttpStatus, "", "status 500"},
    };
    for (const auto &c : cases) {
        HttpResponse response;
        response.status = c.status;
        response.body = c.body;
        const BackendError error = errorFromResponse(response);
        EXPECT_EQ(error.kind(), c.kind) << c.body;
        EXPECT_EQ(error.code(), QString::fromUtf8(c.code)) << c.body;
        EXPECT_EQ(error.httpStatus(), c.status);
        // Only part of the description is matched, so wording added around these texts does not
        // fail the test.
        EXPECT_TRUE(error.description().contains(QString::fromUtf8(c.inText))) << error.what();
    }
}

TEST(ErrorResponse, MalformedSuccessBodiesAreDecodingErrors)
{
    // An empty 204 body reads as null, and parseJsonDocument treats a body of only whitespace the
    // same way.
    EXPECT_TRUE(parseJsonBody("", 204).is_null());
    EXPECT_EQ(parseJsonBody("[1]", 200), ordered_json::array({1}));
    EXPECT_TRUE(parseJsonDocument(" \n", 204).isNull());
    EXPECT_EQ(parseJsonDocument("[1]", 200).toJson(), ordered_json::array({1}));
    const std::function<void(const QByteArray &)> parsers[] = {
        [](const QByteArray &body) { parseJsonBody(body, 200); },
        [](const QByteArray &body) { parseJsonDocument(body, 200); }};
    for (const auto &parse : parsers) {
        try {
            // A truncated success body is a Decoding error, not the Protocol kind used for
            // realtime frames.
            parse("[{\"id\":1");
            FAIL();
        } catch (const BackendError &error) {
            EXPECT_EQ(error.kind(), BackendError::Kind::Decoding);
            EXPECT_TRUE(error.description().contains(QStringLiteral("not valid JSON")));
        }
    }
}

TEST(PkceCode, ChallengeIsTheUnpaddedBase64UrlSha256OfTheVerifier)
{
    // The example of RFC 7636, appendix B.
    EXPECT_EQ(PkceCode::challengeFor(QStringLiteral("dBjftJeZ4CVP-mB92K27uhbUJU1p1r_wW1gFWFOEjXk")),
              QStringLiteral("E9Melhoa2OwvFrEMTJguCHaoeK1t8URWbuGJSstw-cM"));
    const auto a = PkceCode::generate();
    const auto b = PkceCode::generate();
    // Two verifiers from separate calls differ, so each call draws fresh random data.
    EXPECT_NE(a.verifier, b.verifier);
    // A verifier must be 43 to 128 characters long.
    EXPECT_GE(a.verifier.size(), 43);
    EXPECT_LE(a.verifier.size(), 128);
    EXPECT_EQ(a.challenge, PkceCode::challengeFor(a.verifier));
}
