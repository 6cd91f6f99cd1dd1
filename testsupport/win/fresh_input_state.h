#pragma once
// The platform's input state (keys held, the window with the keys, whether the user has left
// for another program) outlives the windows of a test. A test program whose fixtures do not
// reset it themselves adds this once, so that no test starts with what the one before it left.

#include "platform/win/input_state.h"

#include <gtest/gtest.h>

#include <memory>

namespace testsupport {

class FreshInputStatePerTest final : public ::testing::EmptyTestEventListener {
public:
    void OnTestStart(const ::testing::TestInfo&) override { platform::win::ResetInputState(); }
};

// GoogleTest owns the listener from then on.
inline bool AddFreshInputStatePerTest() {
    ::testing::UnitTest::GetInstance()->listeners().Append(
        std::make_unique<FreshInputStatePerTest>().release());
    return true;
}

} // namespace testsupport
