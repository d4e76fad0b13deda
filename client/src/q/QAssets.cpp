// The asset groups of Q, texture and atlas lookup, and the language texts.
#include <pugixml.hpp>

#include "assets/AssetManager.h"
#include "display/Stage.h"
#include "q/Q.h"
#include "q/QEvents.h"
#include "q/QHost.h"
#include "q/QScene.h"

namespace {
void dispatchProgress(const char* type, double ratio) {
    if (!Q::stage) return;
    QEvents e(type, QLoadProgress{ratio});
    Q::stage->dispatchEvent(e);
}
}  // namespace

// Adds "?" and CACHE to each path, so a new CACHE value changes what is requested: with CACHE "7",
// "ui.png" is queued as "ui.png?7". The whole list is queued before loading starts.
void Q::loadGroup(zem::AssetManager& group, const std::vector<std::string>& paths,
                  std::function<void(double)> onRatio) {
    for (const auto& p : paths) group.enqueue(p + "?" + CACHE);
    group.loadQueue(std::move(onRatio));
}

void Q::createPreloaderResources(const std::vector<std::string>& paths) {
    if (!preloaderAssetsManager) return;
    loadGroup(*preloaderAssetsManager, paths, [](double ratio) {
        // Ratios below 1 are only progress. At 1 the order matters: the Preloader scene comes
        // first, because the host's onPreloaderReady() counts on it being shown.
        if (ratio < 1) return;
        changeScene("Preloader", {}, true);
        onStart();
        if (host_) host_->onPreloaderReady();
    });
}

void Q::createGeneralAssets(const std::vector<std::string>& paths, std::function<void()> onComplete) {
    if (!geeralAssetsManager) return;
    loadGroup(*geeralAssetsManager, paths, [cb = std::move(onComplete)](double ratio) {
        // Listeners hear of ratio 1 before cb runs. This group has its own event name, while the
        // two loaders below share ON_RESOURCES_LOADED.
        dispatchProgress(QEvents::ON_RESOURCES_LOADED2, ratio);
        if (ratio >= 1 && cb) cb();
    });
}

void Q::createResources(const std::vector<std::string>& paths, std::function<void()> onComplete) {
    if (!assetsManager) return;
    loadGroup(*assetsManager, paths, [cb = std::move(onComplete)](double ratio) {
        dispatchProgress(QEvents::ON_RESOURCES_LOADED, ratio);
        if (ratio >= 1 && cb) cb();
    });
}

void Q::createGameResources(const std::vector<std::string>& paths, std::function<void()> onComplete) {
    if (!gameAssetsManager) return;
    loadGroup(*gameAssetsManager, paths, [cb = std::move(onComplete)](double ratio) {
        dispatchProgress(QEvents::ON_RESOURCES_LOADED, ratio);
        if (ratio >= 1 && cb) cb();
    });
}

// The first group that has the name wins, so a texture in both assetsManager and gameAssetsManager
// comes from the former. The second parameter is ignored.
zem::Texture::Ptr Q::getTexture(const std::string& name, const std::string&) {
    for (auto* g :
         {assetsManager.get(), gameAssetsManager.get(), geeralAssetsManager.get(), preloaderAssetsManager.get()}) {
        if (!g) continue;
        if (auto t = g->getTexture(name)) return t;
    }
    return nullptr;
}

zem::TextureAtlas::Ptr Q::getTextureAtlas(const std::string& name) {
    // Unlike single textures, atlases are not looked up in the preloader's group.
    for (auto* g : {assetsManager.get(), gameAssetsManager.get(), geeralAssetsManager.get()}) {
        if (!g) continue;
        if (auto a = g->getTextureAtlas(name)) return a;
    }
    return nullptr;
}

// Returns nullopt while XML_Lang is unset, and an empty string when the language or the key has no
// element.
std::optional<std::string> Q::getText(const std::string& key) {
    if (!XML_Lang) return std::nullopt;
    pugi::xml_node language = XML_Lang->document_element().child(LANG.c_str());
    if (!language) return std::string();
    pugi::xml_node entry = language.child(key.c_str());
    if (!entry) return std::string();
    const std::string value = entry.attribute("value").as_string();
    std::string out;
    out.reserve(value.size());
    for (size_t i = 0; i < value.size();) {
        // Near the end compare() takes only what is left, so a cut-off "[BR" is copied as it
        // stands. "A[BR]B" becomes A, a line break and B.
        if (value.compare(i, 4, "[BR]") == 0) {
            out += '\n';
            i += 4;
        } else {
            out += value[i++];
        }
    }
    return out;
}

void Q::changeLanguage(const std::string& code) {
    LANG = code;
    // Loops over a copy, so that a scene may change scenes_ from its handler. LANG is set before
    // this because getText() reads it.
    auto live = scenes_;
    for (auto& s : live)
        if (!s->disposed()) s->onSetText();
    onResize(false);
}
