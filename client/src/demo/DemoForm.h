#pragma once
#include <memory>
#include <string>

#include "assets/AssetManager.h"
#include "display/Container.h"
#include "display/Image.h"
#include "display/Stage.h"
#include "display/TextureAtlas.h"
#include "http/HttpClient.h"
#include "ui/Button.h"
#include "ui/Label.h"
#include "ui/ProgressBar.h"
#include "ui/ScrollContainer.h"
#include "ui/Slider.h"
#include "ui/TextInput.h"
#include "ui/ToggleSwitch.h"

namespace zem::demo {

// The UI kit's show piece: a sign-in form (two inputs, one masked, and a toggle), a vertical
// bet slider with its value, a progress bar that follows an asset group loading over frames,
// a list of 50 rows in a scroll container, and a button that posts the form.
class DemoForm : public Container {
public:
    struct Options {
        // Where SEND posts the form.
        std::string postUrl = "http://127.0.0.1:8080/page/demo";
        // An art folder whose pictures and XML files make the asset group; when it has none,
        // the form draws a sample group of its own into a temporary folder.
        std::string assetDir;
    };
    static std::shared_ptr<DemoForm> create(Stage& stage, HttpClient& http, Options options);
    DemoForm(HttpClient& http, Options options) : http_(http), options_(std::move(options)) {}
    ~DemoForm() override;

    // One frame: the asset group loads a file.
    void update();
    void layout(float stageWidth, float stageHeight);

private:
    void build(Stage& stage);
    void buildList();
    void startLoading();
    void send();

    HttpClient& http_;
    Options options_;
    TextureAtlas::Ptr atlas_;
    Image::Ptr felt_;
    Container::Ptr design_;
    TextInput::Ptr email_, password_;
    ToggleSwitch::Ptr remember_;
    Slider::Ptr bet_;
    Label::Ptr betLabel_, progressLabel_, result_, rowLabel_;
    ProgressBar::Ptr progress_;
    ScrollContainer::Ptr list_;
    Button::Ptr send_;
    std::unique_ptr<AssetManager> assets_;
    std::string sampleDir_;
    HttpHandle post_;
    SubscriptionBag subs_;
};

}  // namespace zem::demo
