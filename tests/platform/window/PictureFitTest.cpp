// The picture shown on a window of another size: as large as fits with its aspect kept, centred; points taken
// back into the picture; and the window's pixels a change of the picture can reach.
#include <gtest/gtest.h>

#include "platform/window/PictureFit.h"

namespace platform {
namespace {

TEST(PictureFitTest, APictureFillsTheWindowAsItsAspectAllows) {
    const PictureFit wide(1280, 1024, 1024, 768);  // 4:3 on 5:4: bands above and below
    EXPECT_TRUE(wide.Scales());
    EXPECT_EQ(wide.Placed(), (PixelRect{0, 32, 1280, 992}));
    const PictureFit tall(1920, 1080, 1024, 768);  // 4:3 on 16:9: bands left and right
    EXPECT_EQ(tall.Placed(), (PixelRect{240, 0, 1680, 1080}));
    const PictureFit smaller(1024, 768, 1280, 1024);  // a picture larger than its window is shown smaller
    EXPECT_EQ(smaller.Placed(), (PixelRect{32, 0, 992, 768}));
    EXPECT_FALSE(PictureFit(1024, 768, 1024, 768).Scales());
    EXPECT_FALSE(PictureFit().Scales());
    EXPECT_FALSE(PictureFit(0, 0, 1024, 768).Scales()) << "a window of no size yet";
}

TEST(PictureFitTest, PointsGoBothWaysAndStayInThePicture) {
    const PictureFit fit(1280, 1024, 1024, 768);
    for (const PixelPoint picture : {PixelPoint{0, 0}, PixelPoint{1023, 767}, PixelPoint{512, 384}, PixelPoint{3, 700}}) {
        EXPECT_EQ(fit.ToPicture(fit.ToWindow(picture)), picture) << picture.x << ", " << picture.y;
    }
    EXPECT_EQ(fit.ToPicture(PixelPoint{640, 0}), (PixelPoint{512, 0})) << "the band above: the top row";
    EXPECT_EQ(fit.ToPicture(PixelPoint{1300, 1100}), (PixelPoint{1023, 767}));
    const PictureFit same(1024, 768, 1024, 768);
    EXPECT_EQ(same.ToPicture(PixelPoint{-5, 900}), (PixelPoint{-5, 900})) << "one to one: the point as it is";
}

TEST(PictureFitTest, AChangeReachesTheWindowPixelsItsNeighboursScaleInto) {
    const PictureFit fit(1280, 1024, 1024, 768);
    // Picture pixels 100..109 by 200..209, a neighbour added on each side: 99..110 and 199..210, times 1.25.
    EXPECT_EQ(fit.Reach(PixelRect{100, 200, 110, 210}), (PixelRect{123, 32 + 248, 139, 32 + 264}));
    EXPECT_EQ(fit.Reach(PixelRect{0, 0, 1024, 768}), fit.Placed()) << "never past the picture";
    EXPECT_EQ(PictureFit(800, 600, 800, 600).Reach(PixelRect{1, 2, 3, 4}), (PixelRect{1, 2, 3, 4}));
}

}  // namespace
}  // namespace platform
