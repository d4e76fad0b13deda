// The scene registry of Q: the factory by name, adding, finding and removing scenes.
#include <malloc.h>

#include <algorithm>

#include "display/Juggler.h"
#include "display/Stage.h"
#include "q/Q.h"
#include "q/QScene.h"
#include "q/tween/QTweenManager.h"

namespace {
// A construction parameter counts only when it holds something other than false, 0 or "".
bool isSet(const std::any& p) {
    // The pointer form of any_cast yields null on a type mismatch, so the types are tried in turn.
    // The match is exact: a float 0 fits none of them and counts as set.
    if (!p.has_value()) return false;
    if (auto b = std::any_cast<bool>(&p)) return *b;
    if (auto i = std::any_cast<int>(&p)) return *i != 0;
    if (auto d = std::any_cast<double>(&p)) return *d != 0;
    if (auto s = std::any_cast<std::string>(&p)) return !s->empty();
    if (auto c = std::any_cast<const char*>(&p)) return *c && **c;
    if (std::any_cast<std::nullptr_t>(&p)) return false;
    return true;
}

bool kept(const QScene& s, const std::vector<std::string>& keep) {
    return std::find(keep.begin(), keep.end(), s.id) != keep.end();
}
}  // namespace

void Q::registerScene(const std::string& name, SceneFactory factory) { factory_[name] = std::move(factory); }

void Q::clearSceneFactory() { factory_.clear(); }

std::shared_ptr<QScene> Q::changeScene(const std::string& name, const std::vector<std::string>& keep,
                                       const std::any& param) {
    // The old scenes go before the new one is built, so both sets need not be in memory together;
    // malloc_trim then hands free heap pages back to the system.
    removeAllScenes(keep);
    malloc_trim(0);
    return addScene(name, nullptr, param);
}

std::shared_ptr<QScene> Q::addScene(const std::string& name, zem::Container* parent, const std::any& param) {
    auto it = factory_.find(name);
    if (it == factory_.end() || !it->second) {
        log("[Q] No scene named '" + name + "'");
        return nullptr;
    }
    // The factory gets an empty any for an unset parameter, so it need not tell false, 0 and ""
    // apart from nothing.
    std::shared_ptr<QScene> s = it->second(isSet(param) ? param : std::any{});
    if (!s) return nullptr;
    zem::Container* into = parent ? parent : root.get();
    if (into) into->addChild(s);
    // Registered before the creation hooks run, so onCreate can already find the scene through
    // Q::scene.
    scenes_.push_back(s);
    s->setVisible(true);
    if (s->autoCreate) onCreateScene(*s);
    return s;
}

// Text is set before the layout, so onResize measures elements with their texts in place.
void Q::onCreateScene(QScene& s) {
    s.onCreate();
    s.onSetText();
    s.onResize();
}

std::shared_ptr<QScene> Q::scene(const std::string& id) {
    // With duplicate ids the scene added first wins.
    for (auto& s : scenes_)
        if (s->id == id) return s;
    return nullptr;
}

void Q::removeScene(const std::shared_ptr<QScene>& s) {
    if (!s || !s->disposable) return;
    // Holds a reference of its own, since s may refer to an entry of scenes_ that removal erases.
    auto keep = s;
    keep->dispose();  // the scene's onDispose runs first, with its children in place
    removeElement(keep);
}

void Q::removeScene(const std::string& id) { removeScene(scene(id)); }

void Q::removeAllScenes(const std::vector<std::string>& keep) {
    // Purges the juggler and all tweens, including those of scenes that are kept.
    if (platform_.juggler) platform_.juggler->purge();
    QTweenManager::removeAll();
    // Works on a copy because removeScene erases from scenes_.
    auto live = scenes_;
    for (auto& s : live)
        if (!kept(*s, keep)) removeScene(s);
    if (!root) return;
    // The second pass clears root children that are not scenes as well; kept and non-disposable
    // scenes stay.
    auto children = root->children();
    for (auto& c : children) {
        auto* sc = dynamic_cast<QScene*>(c.get());
        if (sc && kept(*sc, keep)) continue;
        if (sc && !sc->disposable) continue;
        removeElement(c);
    }
}

void Q::unregisterWithin(const zem::DisplayObject* element) {
    const auto* c = dynamic_cast<const zem::Container*>(element);
    scenes_.erase(std::remove_if(scenes_.begin(), scenes_.end(),
                                 [&](const std::shared_ptr<QScene>& s) {
                                     // Scenes nested inside the element leave the registry with
                                     // it.
                                     return s.get() == element || (c && c->contains(s.get()));
                                 }),
                  scenes_.end());
}

void Q::removeElement(const std::shared_ptr<zem::DisplayObject>& element) {
    if (!element) return;
    auto keep = element;  // the parent may hold the last reference
    unregisterWithin(keep.get());
    // A counter rather than a flag, because disposing a scene calls removeElement again for its
    // children.
    ++removing_;
    keep->removeEventListeners();
    keep->removeFromParent();
    keep->dispose();
    --removing_;
}
