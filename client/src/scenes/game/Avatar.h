#pragma once
#include <memory>
#include <string>

#include "display/Container.h"
#include "display/Image.h"
#include "display/Quad.h"
#include "events/EventDispatcher.h"
#include "time/TimerService.h"

// A remote picture of a given size: a loading placeholder at once, the picture 1.5 s later,
// faded in over the placeholder.
class Avatar : public zem::Container {
public:
    using Ptr = std::shared_ptr<Avatar>;
    // An empty address stands for the default picture.
    Avatar(std::string address, float width, float height);

    // Schedules the load; called once the avatar is owned by a shared pointer.
    void begin();
    // The address asked for.
    const std::string& address() const { return address_; }
    // The default picture of the art set.
    static std::string defaultAddress();

    std::shared_ptr<zem::Container> placeholder;
    // The hand that turns on the placeholder while the picture is on its way.
    std::shared_ptr<zem::Image> spinner;
    std::shared_ptr<zem::Image> picture;

private:
    void onPicture(const zem::Texture::Ptr& texture);
    std::string address_;
    float w_, h_;
    zem::TimerHandle load_;
    zem::Subscription spin_;
};
