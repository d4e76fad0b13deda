#pragma once
#include <memory>
#include <string>

#include "q/QScene.h"

namespace zem {
class TextField;
}

// Stand-ins for the screens that are not built yet: each shows its name and the few controls
// the start-up flow needs (the guest button of the welcome screen, the lobby's quick play, the
// table's back button), so that the flow can be run and scripted end to end. A real screen
// registered under the same name replaces its stand-in.
class PlaceholderScene : public QScene {
public:
    explicit PlaceholderScene(const std::string& name);

    void onCreate() override;
    void onClick(const Target& target) override;

private:
    std::shared_ptr<zem::TextField> addText(const std::string& name, const std::string& text, float y, float size,
                                            uint32_t color);
};

// Registers a stand-in under every scene name the framework is asked for.
void registerPlaceholderScenes();
