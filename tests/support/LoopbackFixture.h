#pragma once

// A test fixture owning a started loopback server: each test gets a fresh one on a new port.

#include <gtest/gtest.h>

#include "LoopbackServer.h"

namespace curiola::test {

class LoopbackFixture : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(server.start()) << "could not bind 127.0.0.1"; }
    void TearDown() override { server.stop(); }

    LoopbackServer server;
};

}  // namespace curiola::test
