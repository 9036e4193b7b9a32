/*
 * Checks TaskAttachment decoding with the shared rowtest helpers: key order on write, round trips,
 * the single optional key, exact 64-bit sizes, defects that fail naming the key, and that every
 * field reaches equality and hashing.
 */
#include "RowTestSupport.h"

#include "models/TaskAttachment.h"

using namespace rowtest;

namespace {

Json attachmentRow()
{
    // A complete valid row; size_bytes is an integer and every column except uploaded_by is
    // required.
    return Json::parse(R"({
        "id": "11111111-2222-4333-8444-555555555555",
        "task_id": "22222222-2222-4333-8444-555555555555",
        "uploaded_by": "0f8fad5b-d9cb-469f-a165-70867728950e",
        "original_name": "Plan (final).pdf",
        "storage_path": "22222222-2222-4333-8444-555555555555/11111111-2222-4333-8444-555555555555.pdf",
        "mime_type": "application/pdf",
        "size_bytes": 6291456,
        "created_at": "2026-01-02T03:04:05.123456+00:00"
    })");
}

TEST(TaskAttachmentRow, WritesItsKeysInOrderAndRoundTrips)
{
    const TaskAttachment attachment = TaskAttachment::fromJson(attachmentRow());
    EXPECT_EQ(keysOf(attachment.toJson()),
              (std::vector<std::string>{"id", "task_id", "uploaded_by", "original_name", "storage_path", "mime_type",
                                        "size_bytes", "created_at"}));
    expectRoundTrips(attachment);
    // uploaded_by is the only optional column.
    expectOptionalKeysMayBeAbsent<TaskAttachment>(attachmentRow(), {"uploaded_by"});
    // A null uploaded_by is left out on write, so eight keys become seven.
    EXPECT_EQ(TaskAttachment::fromJson(changed(attachmentRow(), "uploaded_by", nullptr)).toJson().size(), 7u);
}

TEST(TaskAttachmentRow, SizesBeyondThirtyTwoBitsStayExact)
{
    // This is 2^53 + 1; a double would round it to 2^53, so an exact match on read and write shows
    // the size never passes through floating point.
    const qint64 large = 9'007'199'254'740'993; // not representable as a double
    const TaskAttachment attachment = TaskAttachment::fromJson(changed(attachmentRow(), "size_bytes", large));
    EXPECT_EQ(attachment.sizeBytes, large);
    EXPECT_EQ(attachment.toJson()["size_bytes"].get<qint64>(), large);
}

TEST(TaskAttachmentRow, MalformedRowsFailNamingTheKey)
{
    using enum JsonDecodingErrorKind;
    // A fraction or a numeric string is the wrong type, while 2^64 − 1 is an integer beyond
    // qint64's range and fails as badValue instead.
    expectDefectsFail<TaskAttachment>(attachmentRow(),
                                      {{"size_bytes", 12.5, wrongType},
                                       {"size_bytes", "12", wrongType},
                                       {"size_bytes", 18446744073709551615ULL, badValue},
                                       {"created_at", removed(), missingKey},
                                       {"original_name", removed(), missingKey},
                                       {"storage_path", nullptr, nullValue},
                                       {"mime_type", 3, wrongType},
                                       {"task_id", "task", badUuid},
                                       {"uploaded_by", "me", badUuid}});
}

TEST(TaskAttachmentRow, EqualityAndHashSeeEveryField)
{
    // Changing the size by a single byte must already change equality and hash.
    expectEveryKeyMatters<TaskAttachment>(attachmentRow(),
                                          {{"id", "11111111-2222-4333-8444-555555555556"},
                                           {"task_id", "22222222-2222-4333-8444-555555555556"},
                                           {"uploaded_by", nullptr},
                                           {"original_name", "Plan.pdf"},
                                           {"storage_path", "other.pdf"},
                                           {"mime_type", "text/plain"},
                                           {"size_bytes", 6291457},
                                           {"created_at", "2026-01-02T03:04:06+00:00"}});
}

TEST(TaskAttachmentRow, AnyValueUnderAnyKeyDecodesWholeOrFailsNamingTheKey)
{
    expectAnyValueDecodesWholeOrFailsNamingTheKey<TaskAttachment>(attachmentRow());
}

} // namespace
