#pragma once

#include <functional>
#include <stdexcept>

// The kind of the `Error` that `action` throws; fails the calling test (by throwing) when it
// throws nothing, or something else.
template <typename Error>
typename Error::Kind kindThrownBy(const std::function<void()> &action)
{
    try {
        action();
    } catch (const Error &error) {
        return error.kind();
    }
    throw std::runtime_error("no error of the expected type was thrown");
}
