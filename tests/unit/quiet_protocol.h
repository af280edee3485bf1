#pragma once
// The protocol handler that the search and the book report through, for the
// tests of those parts: made without its "feature done=0" reaching the
// test's output.
#include <gtest/gtest.h>

#include <memory>

#include "engine/protocol_handler.h"

inline std::unique_ptr<ProtocolHandler> quietProtocolHandler() {
    testing::internal::CaptureStdout();
    auto handler = std::make_unique<ProtocolHandler>(nullptr);
    testing::internal::GetCapturedStdout();
    return handler;
}
