#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

// Root reads and writes any file whatever its permissions, so a case about permissions cannot
// show anything there. Such a case skips under root; the suite runs it again as an unprivileged
// user (tests/support/as_unprivileged.sh), where it does not skip.
#define KENO_SKIP_WHERE_PERMISSIONS_DO_NOT_HOLD()                                         \
  if (::geteuid() == 0)                                                                   \
  GTEST_SKIP() << "root reads and writes any file; the suite runs this case again as an " \
                  "unprivileged user"
