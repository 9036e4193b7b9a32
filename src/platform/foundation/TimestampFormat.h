#pragma once

// How a JSON value holds a timestamp. One row decoder serves all three places a row comes from.
enum class TimestampFormat {
    backendText,  // table rows and procedure results: "2026-01-02T03:04:05.123456+00:00"
    realtime,     // realtime change records: the realtime feed's own text rule
    cacheSeconds, // the workspace disk cache: seconds since 1970 as a JSON number
};
