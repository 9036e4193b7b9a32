/*
 * Builds the two kinds of WebAppResponseError through named factories that share one private
 * constructor; only badServerResponse carries a status, and it puts that status into the message.
 */
#include "services/directory/WebAppResponseError.h"

#include <string>

WebAppResponseError::WebAppResponseError(Code code, int statusCode, const char *message)
    : std::runtime_error(message), m_code(code), m_statusCode(statusCode)
{
}

WebAppResponseError WebAppResponseError::badServerResponse(int statusCode)
{
    static const std::string prefix = "The server answered with an unexpected status (";
    // A status of 503, for example, reads "...unexpected status (503).".
    const std::string text = prefix + std::to_string(statusCode) + ").";
    // std::runtime_error copies the text, so the message outlives the local string.
    WebAppResponseError error(Code::badServerResponse, statusCode, text.c_str());
    return error;
}

WebAppResponseError WebAppResponseError::cannotParseResponse()
{
    return WebAppResponseError(Code::cannotParseResponse, 0, "The server's answer could not be read.");
}
