#pragma once

#include "editor/frame/PluginEditor.h"
#include "processor/ParameterIds.h"
#include "tests/editor_frame/EditorFixture.h"
#include "tests/support/FakePlatform.h"

namespace draxlin::test
{
// An editor with a fake platform, and pointer events built on it as the library
// would deliver them to the editor's own surface.
class PointerFixture : public EditorFixture
{
protected:
    FakePlatform fake;
    ScopedPlatform scoped { fake };

    // Sizes the window and lays it out with the given bars.
    void layOut (int width, int height, int topBar, int bottomBar)
    {
        auto& e = editor();
        e.setSize (width, height);
        e.topBarHeight = topBar;
        e.bottomBarHeight = bottomBar;
        e.resized();
    }

    juce::MouseEvent event (juce::Point<float> position, juce::Point<float> pressedAt, int clicks = 1)
    {
        const auto now = juce::Time::getCurrentTime();
        return { juce::Desktop::getInstance().getMainMouseSource(), position, juce::ModifierKeys(),
                 juce::MouseInputSource::defaultPressure, 0.0f, 0.0f, 0.0f, 0.0f,
                 &editor(), &editor(), now, pressedAt, now, clicks, false };
    }

    juce::MouseEvent event (float x, float y) { return event ({ x, y }, { x, y }); }

    void move (float x, float y) { editor().mouseMove (event (x, y)); }
    // The button is held from the press to its release, as the library records it.
    void press (float x, float y)
    {
        fake.mouseButtonDown = true;
        editor().mouseDown (event (x, y));
    }
    void release (float x, float y)
    {
        fake.mouseButtonDown = false;
        editor().mouseUp (event (x, y));
    }
    void click (float x, float y) { press (x, y); release (x, y); }
    void doubleClick (float x, float y) { editor().mouseDoubleClick (event ({ x, y }, { x, y }, 2)); }

    void drag (juce::Point<float> pressedAt, float x, float y)
    {
        editor().mouseDrag (event ({ x, y }, pressedAt));
    }

    void wheel (float x, float y, float deltaY, float deltaX = 0.0f)
    {
        juce::MouseWheelDetails details {};
        details.deltaX = deltaX;
        details.deltaY = deltaY;
        editor().mouseWheelMove (event (x, y), details);
    }

    juce::var parameter (const char* id) { return processor->valueTreeState.getParameterAsValue (id).getValue(); }
};
} // namespace draxlin::test
