#pragma once

#include "AppDriver.h"

#include <QtCore/QString>

// How every scenario of the end-to-end program fails: the reason on standard error under the
// program's name, and the program's failing status to return.
namespace e2e {

inline constexpr auto program = "zelvor_e2e";

inline int failed(const QString &reason)
{
    return app_driver::fail(program, reason);
}

} // namespace e2e
