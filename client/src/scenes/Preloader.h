#pragma once
#include "display/Image.h"
#include "display/Quad.h"
#include "events/EventDispatcher.h"
#include "q/QLabel.h"
#include "q/QProgressBar.h"
#include "q/QScene.h"
#include "scenes/gui/Copyright.h"

// The loading screen: the hostess and the logo over the dimmed floor, a bar that follows the
// lobby's and the table's art as it loads, and the connecting line.
class Preloader : public QScene {
public:
    explicit Preloader(const std::string& sceneId = "Preloader");

    void onCreate() override;
    void onResize() override;
    void onDispose() override;

    zem::Image::Ptr background;
    zem::Quad::Ptr veil;
    zem::Image::Ptr hostess;
    zem::Image::Ptr logo;
    QProgressBar::Ptr pg;
    QLabel::Ptr status;
    std::shared_ptr<Copyright> copyright;

private:
    zem::Subscription loaded_;
};
