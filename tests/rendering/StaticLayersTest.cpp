#include "tests/rendering/TwinWindows.h"

#include <gtest/gtest.h>

#include <functional>

// The kept pictures of the layers that change only with the layout or the
// colours (the top bar's backdrop, the edge shadings, the logo dot, the RMS
// readouts' boxes, the sidebar's icons and the legend's cap) change no pixel
// at any display scale: two windows on twin processors live through the same
// steps, one drawing those layers through their pictures and one afresh, and
// each step's whole-window paints at 1, 1.5 and 2 device pixels to the unit
// must be equal.
namespace
{
using Editor = DRAXLINAudioProcessorEditor;

TEST (StaticLayers, KeptPicturesPaintTheSamePixelsAtEveryDisplayScale)
{
    draxlin::test::KeptAndFreshLayers twins;
    auto& kept = twins.kept;
    auto& fresh = twins.fresh;

    auto step = [&] (const char* name, const std::function<void (Editor&)>& change)
    {
        change (*kept.editor);
        change (*fresh.editor);
        for (const float scale : { 1.0f, 1.5f, 2.0f, 1.0f })
        {
            for (int paint = 0; paint < 2; ++paint)   // building the pictures, then drawing the kept ones
            {
                for (auto* window : { &kept, &fresh })
                    window->play (0.6f);
                const auto& a = kept.tickAndPaintWindow (scale);
                const auto& b = fresh.tickAndPaintWindow (scale);
                ASSERT_EQ (a.getBounds(), b.getBounds()) << name;
                for (int y = 0; y < a.getHeight(); ++y)
                    for (int x = 0; x < a.getWidth(); ++x)
                        ASSERT_EQ (a.getPixelAt (x, y), b.getPixelAt (x, y))
                            << name << ", scale " << scale << ", paint " << paint << " at " << x << ", " << y;
            }

            // The pictures are kept at whole-number scales, at the screen's own resolution.
            if (scale == 2.0f)
            {
                EXPECT_EQ (kept.editor->topBarBackdropCache.image.getWidth(), 2 * kept.editor->getWidth()) << name;
            }
        }
    };

    step ("opened", [] (Editor&) {});
    step ("colours and the pressed logo dot", [] (Editor& e)
    {
        e.colorOneRgb = { 250, 250, 90 };
        e.colorOneButtonRgb = { 250, 250, 90 };
        e.logoDotPressed = true;
    });
    step ("sidebar layout", [] (Editor& e) { e.carryOutDisplayModeChange(); });   // as the next frame would
    step ("resized, bars moved", [] (Editor& e)
    {
        e.setSize (900, 640);
        e.topBarHeight = 70;
        e.bottomBarHeight = 120;
    });

    EXPECT_TRUE (kept.editor->sidebarMode);
    EXPECT_TRUE (kept.editor->sidebarIconCaches[0].image.isValid());
    EXPECT_TRUE (kept.editor->rmsBackdropCaches[0].image.isValid());
    EXPECT_FALSE (fresh.editor->topBarBackdropCache.image.isValid());
}
} // namespace
