#pragma once

#include <functional>
#include <memory>
#include <utility>

// A window built the first time it is used: its first showing, or the first time code asks
// for one of its controls. Until then the program starts without the cost of its widgets.
// `fill` puts into the new window what the program read for it at start, from the state, so
// that a window built late shows what one built at start would show.
template <typename Window> class BuiltOnUse {
public:
    void setUp(std::function<std::unique_ptr<Window>()> build,
               std::function<void(Window&)> fill = {})
    {
        build_ = std::move(build);
        fill_ = std::move(fill);
    }

    // Building is no change to what the window shows, so a const owner may build it too.
    Window* get() const
    {
        if (!window_) {
            window_ = build_();
            // Filled once it is in place, so that what the filling calls finds it built.
            if (fill_)
                fill_(*window_);
        }
        return window_.get();
    }
    Window* operator->() const { return get(); }
    Window& operator*() const { return *get(); }

    // The window when it is built, else null: for work that only a built window needs.
    Window* ifBuilt() const { return window_.get(); }

private:
    std::function<std::unique_ptr<Window>()> build_;
    std::function<void(Window&)> fill_;
    mutable std::unique_ptr<Window> window_;
};
