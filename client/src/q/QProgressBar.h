#pragma once
#include "display/Texture.h"
#include "events/EventDispatcher.h"
#include "ui/ProgressBar.h"

// A horizontal bar from 0 to 1 with three-slice skins. Tied to loading, it follows the
// ratio of "ON_RESOURCES_LOADED" on the stage until a ratio of 1 arrives.
class QProgressBar : public zem::ProgressBar {
public:
    using Ptr = std::shared_ptr<QProgressBar>;

    QProgressBar(zem::Texture::Ptr background, zem::Texture::Ptr fill, bool isPreloader = false, float region = 0.3f);

    double autoValue() const { return value(); }
    // Sets the value; the fill is hidden while it is 0.
    void setAutoValue(double v);
    bool listening() const { return loading_.active(); }

private:
    zem::Subscription loading_;
};
