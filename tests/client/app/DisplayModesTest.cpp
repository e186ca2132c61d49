/*
 * Checks that building the display mode list keeps only some of the offered modes, grouping
 * refresh rates under each size and adding 1024 x 768 when a display lacks it. It also checks that
 * validating a request rewrites the request's own fields and the stored settings.
 */
#include "client/app/DisplayModes.h"

#include <gtest/gtest.h>

namespace kestrovan {
namespace {

// ValidateDisplayMode writes back through these fields, so each test reads the corrected request
// from them; vsync starts at 1 so a cleared value shows.
struct Mode {
    uint16_t width;
    uint16_t height;
    uint8_t depth;
    uint32_t refresh;
    uint8_t vsync = 1;
};

class DisplayModesTest : public ::testing::Test {
protected:
    void SetUp() override {
        // All five capability flags start on, and RequestsAreCorrected later turns the third one
        // off.
        settings.caps.flags = {1, 1, 1, 1, 1};
        // Of these six modes only 1024 x 768 at 32 bits (60 and 75 Hz) and 1280 x 720 are kept.
        BuildDisplayModeList(settings, {{1024, 768, 16, 60}, {1280, 720, 32, 60}, {1280, 719, 32, 60},
                                        {1024, 768, 32, 75}, {800, 600, 32, 60}, {1024, 768, 32, 60}});
    }
    bool Validate(Mode& m) { return ValidateDisplayMode(settings, m.width, m.height, m.depth, m.refresh, m.vsync); }

    Settings settings;
};

TEST_F(DisplayModesTest, ListGroupsUsableModesInOrder) {
    const auto& list = DisplayModeList();
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0].width, 1024u);
    EXPECT_EQ(list[0].refreshRates, (std::vector<uint32_t>{60, 75}));
    EXPECT_EQ(list[1].width, 1280u);
    EXPECT_EQ(list[1].height, 720u);
    EXPECT_EQ(settings.displayModesListed, 1);
}

// Full screen shows the program's own size scaled on any display: a display that lists no 1024 x 768 (a virtual
// one with its single size) gets it offered in its place.
TEST_F(DisplayModesTest, TheProgramsOwnSizeIsListedOnEveryDisplay) {
    BuildDisplayModeList(settings, {{1920, 1080, 32, 60}, {800, 600, 32, 60}});
    const auto& list = DisplayModeList();
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0].width, 1024u);
    EXPECT_EQ(list[0].height, 768u);
    EXPECT_EQ(list[0].refreshRates, (std::vector<uint32_t>{60}));
    EXPECT_EQ(list[1].width, 1920u);
    EXPECT_TRUE(ListsResolution(1024, 768));
    EXPECT_FALSE(ListsResolution(800, 600));
    Mode own{1024, 768, 32, 60};
    EXPECT_FALSE(Validate(own));
}

TEST_F(DisplayModesTest, RequestsAreCorrected) {
    // 1024 x 768 lists 75 Hz, so the rate survives while the size and depth change.
    Mode odd{1152, 864, 24, 75};
    EXPECT_TRUE(Validate(odd));
    EXPECT_EQ(odd.width, 1024);
    EXPECT_EQ(odd.depth, 32);
    EXPECT_EQ(odd.refresh, 75u);

    // 1280 x 720 lists only 60 Hz, so 85 is replaced by 60.
    Mode unlisted_rate{1280, 720, 32, 85};
    EXPECT_FALSE(Validate(unlisted_rate));
    EXPECT_EQ(unlisted_rate.refresh, 60u);

    Mode small{800, 600, 32, 60};
    EXPECT_TRUE(Validate(small));
    EXPECT_EQ(small.width, 1024);
    EXPECT_EQ(settings.width, 1024u);
    EXPECT_EQ(settings.refreshRate, 60u);

    // With the third flag off, a 32-bit request drops to 16 bits and vsync is cleared.
    settings.caps.flags[2] = 0;
    Mode noColour{1280, 720, 32, 60};
    EXPECT_TRUE(Validate(noColour));
    EXPECT_EQ(noColour.depth, 16);
    EXPECT_EQ(noColour.vsync, 0);
    EXPECT_EQ(settings.bitsPerPixel, 16u);
}

}  // namespace
}  // namespace kestrovan
