/*
 * Drives a simulated torch through its configuration lock and checks the mode, level, lock state
 * and error text that result. The toggle helper covers the normal path; the refusal tests also
 * call the device directly, so that a missing lock or a bad level is seen on its own. Failures
 * come back as false, with the reason in an error string that the caller may leave out.
 */
#include "platform/foundation/PlatformLog.h"
#include "platform/services/SimulatedTorch.h"

#include <gtest/gtest.h>

#include <limits>

namespace vantiro {
namespace {

// The sequence the flashlight button runs: lock, switch, unlock.
bool toggle(TorchDevice& torch, std::string* error) {
    if (!torch.lockForConfiguration(error)) return false;
    // The result is kept instead of returned here, so that the unlock below also runs when the
    // switch fails.
    const bool switched = torch.torchMode() == TorchMode::on ? torch.setTorchMode(TorchMode::off, error)
                                                             : torch.setTorchModeOnWithLevel(1.0f, error);
    torch.unlockForConfiguration();
    return switched;
}

TEST(SimulatedTorchTest, TogglesOnAndOffInsideTheLock) {
    SimulatedTorch torch(TorchCondition::off);
    ASSERT_TRUE(torch.hasTorch());
    std::string error;
    ASSERT_TRUE(toggle(torch, &error)) << error;
    EXPECT_EQ(torch.torchMode(), TorchMode::on);
    EXPECT_FLOAT_EQ(torch.torchLevel(), 1.0f);
    EXPECT_FALSE(torch.isLocked());
    ASSERT_TRUE(toggle(torch, &error)) << error;
    EXPECT_EQ(torch.torchMode(), TorchMode::off);
    EXPECT_FLOAT_EQ(torch.torchLevel(), 0.0f);
}

TEST(SimulatedTorchTest, ABrokenTorchCannotBeLockedAndStaysOff) {
    SimulatedTorch torch(TorchCondition::broken);
    EXPECT_TRUE(torch.hasTorch());
    ScopedPlatformLogCapture log;
    std::string error;
    EXPECT_FALSE(toggle(torch, &error));
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(torch.torchMode(), TorchMode::off);
    // The failed lock above left nothing held, and the refusal has to work without an error string
    // too.
    EXPECT_FALSE(torch.setTorchModeOnWithLevel(1.0f));
    EXPECT_EQ(torch.torchMode(), TorchMode::off);
    EXPECT_TRUE(log.contains("not responding"));
}

TEST(SimulatedTorchTest, RefusesChangesWithoutLockOrTorchOrAValidLevel) {
    SimulatedTorch torch(TorchCondition::off);
    std::string error;
    EXPECT_FALSE(torch.setTorchModeOnWithLevel(1.0f, &error));
    EXPECT_NE(error.find("not locked"), std::string::npos);

    ASSERT_TRUE(torch.lockForConfiguration());
    // Zero is refused as a level, so switching off has to go through setTorchMode. NaN is listed
    // because it compares false with both bounds, so a test for "too low or too high" alone would
    // let it pass.
    for (const float bad : {0.0f, -0.5f, 1.5f, std::numeric_limits<float>::quiet_NaN()}) {
        EXPECT_FALSE(torch.setTorchModeOnWithLevel(bad, &error)) << bad;
        EXPECT_EQ(torch.torchMode(), TorchMode::off) << bad;
    }
    EXPECT_TRUE(torch.setTorchModeOnWithLevel(0.25f));
    EXPECT_FLOAT_EQ(torch.torchLevel(), 0.25f);

    // The torch is lit at 0.25 and still locked when it disappears, yet the mode must read off at
    // once.
    torch.setCondition(TorchCondition::none);
    EXPECT_FALSE(torch.hasTorch());
    EXPECT_EQ(torch.torchMode(), TorchMode::off);
    EXPECT_FALSE(torch.lockForConfiguration(&error));
    EXPECT_NE(error.find("no torch"), std::string::npos);
}

TEST(SimulatedTorchTest, StartsInTheConditionGiven) {
    EXPECT_EQ(SimulatedTorch(TorchCondition::on).torchMode(), TorchMode::on);
    EXPECT_EQ(SimulatedTorch(TorchCondition::off).torchMode(), TorchMode::off);
    EXPECT_FALSE(SimulatedTorch(TorchCondition::none).hasTorch());
}

}  // namespace
}  // namespace vantiro
