#include "scenes/game/TableKit.h"

#include "Settings.h"
#include "assets/AssetManager.h"

namespace table {

std::shared_ptr<zem::Image> image(const std::string& textureName) {
    auto img = zem::Image::create(tex(textureName));
    img->setName(textureName);
    return img;
}

std::shared_ptr<zem::TextField> label(float width, float height, const std::string& font, double size,
                                      uint32_t colour, zem::TextAlign align) {
    zem::TextFormat f;
    f.font = font;
    f.size = u(size);
    f.color = colour;
    f.align = align;
    f.verticalAlign = zem::VerticalAlign::Center;
    auto t = zem::TextField::create(width, height, "", f);
    t->setTouchable(false);
    return t;
}

std::shared_ptr<QTween> tween(const std::shared_ptr<zem::DisplayObject>& target, double seconds,
                              QTweenOptions options) {
    return QTweenManager::addTween(target, seconds, std::move(options));
}

std::shared_ptr<zem::SoundChannel> sound(const std::string& name) {
    auto* store = Q::gameAssetsManager ? Q::gameAssetsManager.get() : Q::assetsManager.get();
    return Settings::setFkSound(store, name);
}

}  // namespace table
