#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace draxlin
{
// Room across the top of a window, between its title bar and its content, for
// a banner of ours. The library's Standalone window makes its content taller
// by its input-muted notice and puts the plug-in's editor below it; a banner
// of ours gets the same from the window itself: the content keeps its size and
// moves down, and the window grows by the room.
class BannerRoom
{
public:
    virtual ~BannerRoom() = default;

    virtual int getBannerRoom() const noexcept = 0;
    virtual void setBannerRoom (int heightPixels) = 0;
};

// A window of the library's (the Standalone's window, or a plain one in the
// tests) with banner room. Its content border includes the room, so the
// library's own layout (a content that resizes the window, and the Standalone
// window's constrainer, which asks for the border) keeps the room as well.
template <typename Window>
class WithBannerRoom : public Window,
                       public BannerRoom
{
public:
    using Window::Window;

    int getBannerRoom() const noexcept override { return room; }

    void setBannerRoom (int heightPixels) override
    {
        if (heightPixels == room)
            return;

        room = heightPixels;

        // The content keeps its size; the window grows or shrinks around it,
        // as it does when the content changes its own size.
        if (auto* content = this->getContentComponent())
            this->setContentComponentSize (content->getWidth(), content->getHeight());
    }

    juce::BorderSize<int> getContentComponentBorder() override
    {
        auto border = Window::getContentComponentBorder();
        border.setTop (border.getTop() + room);
        return border;
    }

private:
    int room = 0;
};
} // namespace draxlin
