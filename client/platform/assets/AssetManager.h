#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "audio/Audio.h"
#include "display/Texture.h"
#include "display/TextureAtlas.h"

namespace zem {

// One asset group: loads a list of files, relative to the application's folder, into named
// textures, atlases, XML documents and sounds. Each file is known by its file name without
// folders, query and extension ("assets/textures1024/login.xml?111" is "login"). An XML file
// whose root is <TextureAtlas> and the picture it names become one atlas of the XML's name.
// Loading is spread over frames: update() loads a few files and reports the progress ratio;
// 1 comes once every file is in. A file that fails is logged and counted as done.
class AssetManager {
public:
    using Log = std::function<void(const std::string&)>;
    using Progress = std::function<void(double ratio)>;
    using Xml = std::shared_ptr<pugi::xml_document>;

    struct Options {
        // The application's folder; paths are relative to it (absolute paths stay as they are).
        std::string baseDir = ".";
        // Sounds are decoded by this backend; without one, sound files fail.
        Audio* audio = nullptr;
        // Asked-for mip maps. SDL's renderer has none: every texture is filtered linearly.
        bool mipMaps = false;
        // Logs every file loaded, not only failures.
        bool verbose = false;
        int filesPerUpdate = 1;
        Log log;
    };

    explicit AssetManager(Options options);
    ~AssetManager();
    AssetManager(const AssetManager&) = delete;
    AssetManager& operator=(const AssetManager&) = delete;

    void enqueue(const std::string& path);
    void enqueue(const std::vector<std::string>& paths);
    size_t queued() const { return queue_.size(); }
    // Starts loading what is queued; onProgress hears each ratio, 1 last.
    void loadQueue(Progress onProgress);
    // Once per frame while loading.
    void update();
    bool loading() const { return loading_; }
    // Loads everything now (tools and tests).
    void loadAllNow(Progress onProgress = {});

    // A standalone texture of that name, else a sub-texture of any atlas; nullptr if none.
    Texture::Ptr getTexture(const std::string& name) const;
    TextureAtlas::Ptr getTextureAtlas(const std::string& name) const;
    Xml getXml(const std::string& name) const;
    std::shared_ptr<Sound> getSound(const std::string& name) const;
    // Plays a sound of this group; nullptr when it is missing or nothing plays.
    std::shared_ptr<SoundChannel> playSound(const std::string& name, double startMs = 0, int loops = 0);

    std::vector<std::string> textureNames() const;
    std::vector<std::string> atlasNames() const;
    std::vector<std::string> xmlNames() const;
    std::vector<std::string> soundNames() const;
    int failedCount() const { return failed_; }
    int loadedCount() const { return loaded_; }

    // Disposes every texture and atlas and forgets everything, the queue included.
    void dispose();
    // Same as dispose; the group can be filled again.
    void purge() { dispose(); }

    void setVerbose(bool v) { options_.verbose = v; }
    void setMipMaps(bool v) { options_.mipMaps = v; }
    bool mipMaps() const { return options_.mipMaps; }

    // The asset name of a path: no folders, query or extension.
    static std::string assetName(const std::string& path);
    // The path without its query ("a.xml?1?2" -> "a.xml").
    static std::string stripQuery(const std::string& path);

private:
    void loadOne(const std::string& path);
    void finishQueue();
    std::string resolve(const std::string& path) const;
    void fail(const std::string& path, const std::string& why);

    Options options_;
    std::vector<std::string> queue_;
    std::vector<std::string> working_;
    size_t next_ = 0;
    bool loading_ = false;
    Progress onProgress_;
    int failed_ = 0, loaded_ = 0;

    std::map<std::string, Texture::Ptr> textures_;
    std::map<std::string, TextureAtlas::Ptr> atlases_;
    std::map<std::string, Xml> xmls_;
    std::map<std::string, std::shared_ptr<Sound>> sounds_;
};

}  // namespace zem
