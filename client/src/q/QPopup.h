#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "display/Container.h"
#include "display/NineSliceImage.h"
#include "display/Quad.h"
#include "display/Texture.h"
#include "events/EventDispatcher.h"
#include "q/QButton.h"

// The base of every dialog. Constructing one darkens the whole stage at once (its backdrop
// goes on the root and catches every touch below); QPopupManager::showPopup then puts the
// popup on top and slides it in. It stays listed in opens until disposed by any path.
class QPopup : public zem::Container {
public:
    static double DEFAULT_WIDTH;
    static double DEFAULT_HEIGHT;
    static double DEFAULT_BK_WIDTH_PROCENT;
    static std::vector<zem::Texture::Ptr> BACKGROUNDS;
    static zem::Texture::Ptr BTN_CLOSE_DEFAULT_SKIN;
    static zem::Texture::Ptr BTN_CLOSE_DOWN_SKIN;
    static zem::Texture::Ptr BTN_CLOSE_HOVER_SKIN;
    // The name of every popup's close button.
    static constexpr const char* CLOSE_NAME = "popup-close";
    // The open popups, first opened first.
    static std::vector<QPopup*> opens;

    // height 0: DEFAULT_HEIGHT.
    explicit QPopup(int32_t background = 0, double height = 0);
    ~QPopup() override;

    // Resizes the background and puts the close button back at its top-right corner.
    void onResize(double width, double height);
    // Routes the element's clicks (a touch that ends over it) to onAction.
    void addButton(const std::shared_ptr<zem::DisplayObject>& element);
    // A click on a registered element; the base closes the popup.
    virtual void onAction(const std::shared_ptr<zem::DisplayObject>& target);
    // Closes the popup: "ON_POPU_CLOSE", off the display and out of opens, then onClose.
    // Subclasses unsubscribe here and call the base. A popup swept away with every other root
    // child by a scene change only leaves opens.
    void onDispose() override;
    // The show slide has ended.
    virtual void endAnim() {}

    // Position in opens of the first open popup of class T, or -1.
    template <class T>
    static int checkPopup() {
        for (size_t i = 0; i < opens.size(); ++i)
            if (dynamic_cast<T*>(opens[i])) return static_cast<int>(i);
        return -1;
    }
    // Disposes the first open popup of class T; false when none is open or when it refuses to
    // close (a shop waiting for its purchase stays).
    template <class T>
    static bool forceClose() {
        int i = checkPopup<T>();
        if (i < 0) return false;
        auto popup = std::static_pointer_cast<QPopup>(opens[static_cast<size_t>(i)]->shared_from_this());
        popup->dispose();
        return popup->disposed();
    }
    static void reset();

    zem::NineSliceImage::Ptr bk;
    QButton::Ptr btnClose;
    std::function<void()> onClose;

    void dispose() override;

protected:
    // Unsubscribed when the popup goes.
    zem::SubscriptionBag subscriptions;

private:
    void watch(const std::shared_ptr<zem::DisplayObject>& element, bool isClose);
    void leaveOpens();

    zem::Quad::Ptr backdrop_;
    std::weak_ptr<zem::DisplayObject> downTarget_;
};
