#pragma once
#include <any>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "display/Container.h"
#include "q/QFramePacer.h"
#include "display/Texture.h"
#include "display/TextureAtlas.h"
#include "events/EventDispatcher.h"
#include "time/TimerService.h"

namespace pugi {
class xml_document;
}
namespace zem {
class Application;
class AssetManager;
class Audio;
class Juggler;
class Stage;
}  // namespace zem

class QHost;
class QScene;

// What the runtime runs on: the window's stage and its services.
struct QPlatform {
    std::shared_ptr<zem::Stage> stage;
    zem::Juggler* juggler = nullptr;          // the display's animation clock
    zem::TimerService* timers = nullptr;      // interval updates; also the framework's timers
    zem::Audio* audio = nullptr;              // sounds of the asset groups
    zem::Application* application = nullptr;  // the window (full screen); none in tests
    std::string assetsDir = ".";              // asset paths are relative to it
};

// The application's runtime over the display list: a static facade that starts and stops
// the display, chooses the art set and the global scale, keeps the live scenes and switches
// between them, owns the four asset groups and looks up textures, atlases and texts. One
// instance of Q is the root container that holds every scene, popup and overlay.
class Q : public zem::Container {
public:
    struct Size {
        double x = 0, y = 0;
    };
    // Makes the scene of a name; param is empty unless a construction parameter was given.
    using SceneFactory = std::function<std::shared_ptr<QScene>(const std::any& param)>;

    // Settings the application fills before start.
    static int32_t BIG_RESOLUTION;
    static Size DESIGN_RESOLUTION;
    static bool FULL_SCREEN;
    static bool MIP_MAPS;
    static bool SHOW_LOADING_ASSETS;
    static int32_t TIMER_DELAY;
    static bool AUTO_UPDATE;
    static std::string CACHE;
    static std::string LANG;

    // State of the runtime.
    static std::shared_ptr<zem::Stage> stage;
    static std::shared_ptr<Q> root;
    static double assetResolution;
    static double assetsScaleFactor;
    static double scaleFactor;
    static double aspectRatio;
    static double stageWidth;
    static double stageHeight;
    static std::shared_ptr<pugi::xml_document> XML_Lang;
    static bool enableTap;
    static std::unique_ptr<zem::AssetManager> preloaderAssetsManager;
    static std::unique_ptr<zem::AssetManager> geeralAssetsManager;
    static std::unique_ptr<zem::AssetManager> assetsManager;
    static std::unique_ptr<zem::AssetManager> gameAssetsManager;
    // Creates the root, chooses the resolution, lays out and tells the host it is ready. The
    // host answers the runtime's questions until the next start or reset; it must outlive that.
    static void start(const QPlatform& platform, QHost& host);
    static void stop();
    static bool started() { return root != nullptr; }

    static void createPreloaderResources(const std::vector<std::string>& paths);
    static void createGeneralAssets(const std::vector<std::string>& paths, std::function<void()> onComplete = nullptr);
    static void createResources(const std::vector<std::string>& paths, std::function<void()> onComplete = nullptr);
    static void createGameResources(const std::vector<std::string>& paths, std::function<void()> onComplete);

    // Begins frame updates and resize handling, and lays out once.
    static void onStart();
    // Stops sounds, removes every tween and dispatches "RESET".
    static void onReset();
    // One frame update: a tween tick, and the scenes' onUpdate with AUTO_UPDATE.
    static void onUpdate();
    // The layout pass; a pass caused by a resize of the stage resets the runtime first.
    static void onResize(bool fromResizeEvent = false);

    // The scene classes by name.
    static void registerScene(const std::string& name, SceneFactory factory);
    static void clearSceneFactory();
    // Removes every scene and overlay (but the kept ids) and adds the named scene.
    static std::shared_ptr<QScene> changeScene(const std::string& name, const std::vector<std::string>& keep = {},
                                               const std::any& param = {});
    // Adds the named scene on top of parent (root when none); nullptr for an unknown name.
    static std::shared_ptr<QScene> addScene(const std::string& name, zem::Container* parent = nullptr,
                                            const std::any& param = {});
    // onCreate, onSetText, onResize.
    static void onCreateScene(QScene& scene);
    static std::shared_ptr<QScene> scene(const std::string& id);
    static void removeScene(const std::shared_ptr<QScene>& scene);
    static void removeScene(const std::string& id);
    static void removeAllScenes(const std::vector<std::string>& keep = {});
    // Detaches and disposes an element with its subtree; scenes inside leave the registry.
    static void removeElement(const std::shared_ptr<zem::DisplayObject>& element);
    // Every scene added and not yet removed, in the order added.
    static const std::vector<std::shared_ptr<QScene>>& scenes() { return scenes_; }
    // True while removeElement disposes something: popups then leave quietly.
    static bool removingElement() { return removing_ > 0; }

    // A texture of any group (the atlas name is ignored); nullptr when none has it.
    static zem::Texture::Ptr getTexture(const std::string& name, const std::string& atlas = "");
    static zem::TextureAtlas::Ptr getTextureAtlas(const std::string& name);
    // The text of a key in the current language: "" when missing, nothing before the
    // language file is loaded. "[BR]" becomes a line break.
    static std::optional<std::string> getText(const std::string& key);
    // getText, with "" for nothing.
    static std::string text(const std::string& key) { return getText(key).value_or(""); }
    static void changeLanguage(const std::string& code);
    static void stopAllSounds();

    // The window lost or regained focus.
    static void onDeactivate();
    static void onActivate();
    static bool active() { return active_; }

    static zem::Juggler* juggler() { return platform_.juggler; }
    static zem::TimerService* timers() { return platform_.timers; }
    static zem::Audio* audio() { return platform_.audio; }
    static zem::Application* application() { return platform_.application; }

    // The host of the last start; nullptr before any and after a reset.
    static QHost* host() { return host_; }
    // A line to the host's log; stderr while there is no host.
    static void log(const std::string& line);
    // Back to the defaults, for tests; stops the runtime first.
    static void reset();

private:
    static void createRoot();
    static void loadGroup(zem::AssetManager& group, const std::vector<std::string>& paths,
                          std::function<void(double)> onRatio);
    static void pumpGroups();
    static void unregisterWithin(const zem::DisplayObject* element);

    static QPlatform platform_;
    static QHost* host_;
    static std::map<std::string, SceneFactory> factory_;
    static std::vector<std::shared_ptr<QScene>> scenes_;
    static int removing_;
    static bool active_;
    static zem::Subscription groupsFrame_, updateFrame_, resizeSub_, deactivateSub_, activateSub_;
    static QFramePacer framePacer_;
    static zem::TimerHandle updateTimer_;
};
