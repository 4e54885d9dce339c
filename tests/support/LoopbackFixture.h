#pragma once

// A test fixture owning a started loopback server: each test gets a fresh one on a new port.

#include <gtest/gtest.h>

#include "LoopbackServer.h"

namespace curiola::test {

class LoopbackFixture : public ::testing::Test {
protected:
    void SetUp() override {
        if (!server.start()) GTEST_SKIP() << "the loopback server did not come up: " << server.whyNotStarted();
    }
    void TearDown() override { server.stop(); }

    LoopbackServer server;
};

}  // namespace curiola::test
