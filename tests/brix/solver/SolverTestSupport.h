#pragma once
// Fixture for solver tests that read the message trace: every line sent to the trace sink is kept in trace.
#include "brix/solver/zadi_messages.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

namespace solvertest {

class TraceTest : public ::testing::Test {
protected:
    void SetUp() override {
        zadi_messages_reset();
        zadi_set_trace_sink([this](std::string_view line) { trace.emplace_back(line); });
    }
    void TearDown() override {
        zadi_set_trace_sink({});
        zadi_messages_reset();
    }

    std::vector<std::string> trace;
};

} // namespace solvertest
