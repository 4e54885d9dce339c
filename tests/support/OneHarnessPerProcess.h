#pragma once

// End-to-end cases run the whole program in a headless harness, and the program starts once per
// process: its start-up composition and its services keep what the first run gave them. A case that
// would start a second harness in the same process (the whole test program run at once) is skipped
// with this message; ctest runs every case in a process of its own, where it runs in full.

#include <gtest/gtest.h>

#include "HeadlessHarness.h"

#define SKIP_IF_A_HARNESS_RAN_IN_THIS_PROCESS()                                                          \
    do {                                                                                                 \
        if (QvApp::HeadlessHarness::ranInThisProcess())                                                  \
            GTEST_SKIP() << "needs a process of its own: an earlier case in this process already ran "   \
                            "the program in a headless harness (one per process); ctest runs it alone"; \
    } while (0)
