#pragma once
#include <memory>
#include <string>

#include "events/EventDispatcher.h"

namespace zem {
class Container;
class Device;
class Stage;
class TextField;
}  // namespace zem

// The web target's context menu: one entry crediting the maker; choosing it opens the maker's
// web site in the browser. A press anywhere else closes the menu.
class ContextMenu {
public:
    ContextMenu(std::shared_ptr<zem::Stage> stage, zem::Device* device, std::string credit, std::string url);
    ~ContextMenu();

    // Opens the menu with its top-left corner at a stage point.
    void show(float x, float y);
    void hide();
    bool shown() const { return menu_ != nullptr; }
    // The entry, while shown.
    std::shared_ptr<zem::TextField> entry() const { return entry_; }

private:
    std::shared_ptr<zem::Stage> stage_;
    zem::Device* device_;
    std::string credit_, url_;
    std::shared_ptr<zem::Container> menu_;
    std::shared_ptr<zem::TextField> entry_;
    zem::Subscription pick_, outside_;
};
