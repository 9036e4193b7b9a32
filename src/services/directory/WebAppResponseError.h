#pragma once

#include <stdexcept>

// A web application answer the client cannot use: a status outside 200 to 299 (or no HTTP
// answer at all, status -1), or a success whose body does not say what was asked for. The
// server's own text is never read into it, so callers show their own messages.
class WebAppResponseError : public std::runtime_error {
public:
    enum class Code { badServerResponse, cannotParseResponse };

    static WebAppResponseError badServerResponse(int statusCode);
    static WebAppResponseError cannotParseResponse();

    Code code() const { return m_code; }
    // The HTTP status of a badServerResponse, -1 when there was no HTTP answer; 0 otherwise.
    int statusCode() const { return m_statusCode; }

private:
    WebAppResponseError(Code code, int statusCode, const char *message);

    Code m_code;
    int m_statusCode;
};
