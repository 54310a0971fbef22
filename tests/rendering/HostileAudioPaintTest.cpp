#include "tests/analysis_frame/AnalysisFrameFixture.h"
#include "tests/rendering/CheckingRenderer.h"

#include <limits>
#include <string>
#include <vector>

// Broken samples from the host (NaN, infinity, a denormal tail) reach the
// meters, the analysis frame and the oscilloscope; every layer painted from
// them must still ask only for finite, non-negative geometry.

namespace draxlin::test
{
namespace
{
using HostileAudioPaint = AnalysisFrameFixture;

TEST_F (HostileAudioPaint, BrokenSamplesPaintOnlyFiniteGeometry)
{
    constexpr float nan = std::numeric_limits<float>::quiet_NaN();
    constexpr float inf = std::numeric_limits<float>::infinity();

    struct Case
    {
        const char* what;
        float broken;      // 32 samples in every 5000 of a half-scale tone
        float everyOther;  // the tone's amplitude; 0 leaves only the broken samples' level
    };
    const Case cases[] = {
        { "NaN in a tone", nan, 0.5f },
        { "infinity in a tone", inf, 0.5f },
        { "minus infinity in silence", -inf, 0.0f },
        { "a denormal tail", 1.0e-40f, -1.0f }, // every sample
    };

    auto& e = editor();
    e.isOscPeakActive = true;

    for (const auto& c : cases)
    {
        for (const bool barView : { true, false })
        {
            for (const bool normalised : { false, true })
            {
                SCOPED_TRACE (std::string (c.what) + (barView ? ", bar view" : ", grid view")
                              + (normalised ? ", normalised" : ""));
                e.isMiniSpecActive = barView;
                e.isOscNormalized = normalised;
                const auto tone = toneGenerator ({ 441.0, 1.0f, 1.0f });
                makeSnapshotOf ([&] (long long n) {
                    if (c.everyOther < 0.0f || n % 5000 < 32)
                        return std::pair<float, float> { c.broken, c.broken };
                    const auto [l, r] = tone (n);
                    return std::pair<float, float> { c.everyOther * l, c.everyOther * r };
                });

                for (int frame = 0; frame < 3; ++frame)
                {
                    tick();
                    EXPECT_EQ (paintChecked (e), std::vector<std::string> {}) << "frame " << frame;
                }

                // Frozen with the pointer's row marked: the hover markers follow the records.
                e.isFrozen = true;
                e.hoverY = 50;
                e.hoverFadeAlpha = 1.0f;
                EXPECT_EQ (paintChecked (e), std::vector<std::string> {}) << "frozen";
                e.isFrozen = false;
                e.hoverY = -1;
            }
        }
    }
}
} // namespace
} // namespace draxlin::test
