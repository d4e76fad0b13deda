#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "display/Container.h"
#include "display/Touch.h"
#include "q/QProperty.h"

namespace zem {
class Event;
}

// Something a scene updates from its own onUpdate.
class QUpdatable {
public:
    virtual ~QUpdatable() = default;
    virtual void onUpdate() = 0;
};

// The base of every screen. The runtime adds it (invisible until then), runs onCreate,
// onSetText and onResize, lays it out again on every stage resize and language change, and
// disposes it. Touches on the scene and its elements arrive as onDown, onMove, onUp, onClick
// (a touch that ends over the element it began on), onOver and onOut.
class QScene : public zem::Container {
public:
    using Target = std::shared_ptr<zem::DisplayObject>;

    explicit QScene(std::string id = "", bool disposable = true);
    ~QScene() override;

    std::string id;
    bool disposable = true;
    // Touches are handled only while set.
    bool ready = true;
    // Whether addScene runs the creation hooks.
    bool autoCreate = true;
    // The touch of the last touch event (stage coordinates), and the element it began on.
    std::optional<zem::Touch> touch;
    Target downTarget;

    struct ResponsiveEntry {
        std::shared_ptr<zem::DisplayObject> element;
        QProperties properties;
        double scale = 1;
    };
    std::vector<ResponsiveEntry> responsive;

    // Hooks the screens override.
    virtual void onCreate() {}
    virtual void onSetText() {}
    // Lays the responsive entries out; screens call it first, then place the rest.
    virtual void onResize();
    // Updates the registered elements; called each frame when the runtime's AUTO_UPDATE is set.
    virtual void onUpdate();
    // Unsubscribes and releases; screens override it and call the base. Runs once, when the
    // scene is disposed, while its children are still in place.
    void onDispose() override;

    virtual void onDown(const Target&) {}
    virtual void onMove(const Target&) {}
    virtual void onUp(const Target&) {}
    virtual void onClick(const Target&) {}
    virtual void onOver(const Target&) {}
    virtual void onOut() {}

    // Registers element for layout with the scene's passes (scale x scaleFactor unless scale
    // is 0, then the records) and lays it out now; returns it for addChild.
    template <class T>
    std::shared_ptr<T> addResponsiveChild(std::shared_ptr<T> element, QProperties properties = {}, double scale = 1) {
        addResponsive(element, std::move(properties), scale);
        return element;
    }
    // Registers element for the scene's onUpdate; returns it.
    template <class T>
    std::shared_ptr<T> updateElement(std::shared_ptr<T> element) {
        if (auto u = std::dynamic_pointer_cast<QUpdatable>(element)) updates_.push_back(u);
        return element;
    }

    void dispose() override;

protected:
    void addResponsive(std::shared_ptr<zem::DisplayObject> element, QProperties properties, double scale);
    static void applyEntry(const ResponsiveEntry& entry);

private:
    void onTouch(zem::Event& e);
    std::vector<std::weak_ptr<QUpdatable>> updates_;
    bool disposeLogged_ = false;
};
