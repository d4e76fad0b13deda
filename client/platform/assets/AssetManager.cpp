/*
 * Loads batches of files into maps keyed by asset name, a few files per call, and answers lookups
 * from those maps. Paths wait in queue_ until loadQueue() moves them to working_; each update()
 * then hands the next ones to loadOne(), with next_ marking the place. When next_ reaches the end,
 * finishQueue() joins atlas XMLs with their pictures, resets the batch and reports 1.0, so a
 * batch's atlases exist only after its last file. A failure is logged and counted through fail()
 * and does not stop the batch.
 */
#include "assets/AssetManager.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace zem {

namespace {
std::string lower(std::string s) {
    for (auto& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}
std::string extensionOf(const std::string& path) {
    std::string file = AssetManager::stripQuery(path);
    size_t slash = file.find_last_of('/');
    size_t dot = file.find_last_of('.');
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return "";
    return lower(file.substr(dot + 1));
}
template <class M>
std::vector<std::string> keys(const M& m) {
    std::vector<std::string> out;
    for (const auto& [k, v] : m) out.push_back(k);
    return out;
}
}  // namespace

AssetManager::AssetManager(Options options) : options_(std::move(options)) {
    if (!options_.log) options_.log = [](const std::string& line) { std::fprintf(stderr, "%s\n", line.c_str()); };
    // With 0 files per update, update() would never advance and loadAllNow() would loop forever.
    if (options_.filesPerUpdate < 1) options_.filesPerUpdate = 1;
}

AssetManager::~AssetManager() { dispose(); }

std::string AssetManager::stripQuery(const std::string& path) { return path.substr(0, path.find('?')); }

std::string AssetManager::assetName(const std::string& path) {
    std::string file = stripQuery(path);
    size_t slash = file.find_last_of("/\\");
    if (slash != std::string::npos) file = file.substr(slash + 1);
    size_t dot = file.find_last_of('.');
    // Only the last extension goes, so "ui/table.bg.png?5" gives "table.bg"; a name that starts
    // with its only dot, such as ".png", stays whole.
    if (dot != std::string::npos && dot > 0) file = file.substr(0, dot);
    return file;
}

std::string AssetManager::resolve(const std::string& path) const {
    std::string file = stripQuery(path);
    if (!file.empty() && file[0] == '/') return file;
    return options_.baseDir.empty() ? file : options_.baseDir + "/" + file;
}

void AssetManager::enqueue(const std::string& path) { queue_.push_back(path); }

void AssetManager::enqueue(const std::vector<std::string>& paths) {
    queue_.insert(queue_.end(), paths.begin(), paths.end());
}

// Called during a load, this extends the running batch and replaces its callback; the ratio then
// counts the old files too. With nothing queued, the next update() still finishes the batch and
// reports 1.0.
void AssetManager::loadQueue(Progress onProgress) {
    working_.insert(working_.end(), queue_.begin(), queue_.end());
    queue_.clear();
    onProgress_ = std::move(onProgress);
    loading_ = true;
}

void AssetManager::update() {
    if (!loading_) return;
    for (int i = 0; i < options_.filesPerUpdate && next_ < working_.size(); ++i) loadOne(working_[next_++]);
    if (next_ < working_.size()) {
        // With four files at one per update, this reports 0.25, 0.5 and 0.75; the fourth call
        // skips it and finishQueue() reports 1.0.
        if (onProgress_) onProgress_(static_cast<double>(next_) / static_cast<double>(working_.size()));
        return;
    }
    finishQueue();
}

// If the final callback starts another group, loading_ is true again and the loop loads that group
// as well.
void AssetManager::loadAllNow(Progress onProgress) {
    loadQueue(std::move(onProgress));
    while (loading_) update();
}

void AssetManager::finishQueue() {
    // Pair each atlas description with its picture: the picture leaves the standalone textures.
    for (auto it = xmls_.begin(); it != xmls_.end();) {
        // document_element() steps over the XML declaration, which loadOne() keeps as a node of
        // its own.
        pugi::xml_node root = it->second->document_element();
        if (std::string(root.name()) != "TextureAtlas") {
            ++it;
            continue;
        }
        std::string imageName = assetName(root.attribute("imagePath").as_string());
        auto tex = textures_.find(imageName);
        if (tex == textures_.end()) {
            // The XML stays in xmls_, so a later batch that brings the picture can still complete
            // the atlas.
            fail(it->first + ".xml", "the atlas picture \"" + imageName + "\" was not loaded");
            ++it;
            continue;
        }
        std::ostringstream xml;
        it->second->save(xml);
        std::string error;
        auto description = TextureAtlas::parse(xml.str(), &error);
        if (!description) {
            fail(it->first + ".xml", error);
            ++it;
            continue;
        }
        // The atlas takes the XML's name, not the picture's. Both iterators are read here, before
        // the erases below invalidate them.
        atlases_[it->first] = std::make_shared<TextureAtlas>(tex->second, *description);
        textures_.erase(tex);
        it = xmls_.erase(it);
    }
    working_.clear();
    next_ = 0;
    loading_ = false;
    // The callback may queue and start the next group.
    Progress done = std::move(onProgress_);
    // A moved-from std::function has an unspecified state, so it is cleared explicitly, and before
    // the call, because the callback may install a new one through loadQueue().
    onProgress_ = nullptr;
    if (done) done(1.0);
}

void AssetManager::fail(const std::string& path, const std::string& why) {
    ++failed_;
    options_.log("[assets] cannot load " + path + ": " + why);
}

// The extension picks the loader. Failures return before loaded_ is raised, so here a path counts
// as either loaded or failed; an atlas XML that finishQueue() rejects later counts as both. A
// later file with the same name and kind replaces the earlier one.
void AssetManager::loadOne(const std::string& path) {
    std::string ext = extensionOf(path);
    std::string name = assetName(path);
    std::string file = resolve(path);
    if (ext == "png" || ext == "jpg" || ext == "jpeg") {
        std::string error;
        auto t = Texture::fromFile(file, &error);
        if (!t) return fail(path, error.empty() ? "unreadable picture" : error);
        // No mip maps on SDL's renderer: linear filtering stands in for them.
        t->source()->setSmoothing(true);
        textures_[name] = std::move(t);
    } else if (ext == "xml" || ext == "fnt") {
        auto doc = std::make_shared<pugi::xml_document>();
        // Language texts carry bare '&'; pugixml keeps those as they stand.
        pugi::xml_parse_result r = doc->load_file(file.c_str(), pugi::parse_default | pugi::parse_declaration);
        if (!r) return fail(path, r.status == pugi::status_file_not_found ? "no such file" : r.description());
        xmls_[name] = std::move(doc);
    } else if (ext == "mp3" || ext == "wav" || ext == "ogg") {
        if (!options_.audio) return fail(path, "no audio backend");
        std::error_code missing;  // looked up, not opened: the decoder opens it once
        if (!std::filesystem::is_regular_file(file, missing)) return fail(path, "no such file");
        auto s = options_.audio->load(name, file);
        if (!s) return fail(path, "undecodable sound");
        sounds_[name] = std::move(s);
    } else {
        return fail(path, "unknown kind of file");
    }
    ++loaded_;
    if (options_.verbose) options_.log("[assets] loaded " + name + " from " + path);
}

// Atlases are searched in name order, so when two hold the same sub-texture name, the first atlas
// wins.
Texture::Ptr AssetManager::getTexture(const std::string& name) const {
    if (auto it = textures_.find(name); it != textures_.end()) return it->second;
    for (const auto& [n, atlas] : atlases_)
        if (auto t = atlas->texture(name)) return t;
    return nullptr;
}

TextureAtlas::Ptr AssetManager::getTextureAtlas(const std::string& name) const {
    auto it = atlases_.find(name);
    return it == atlases_.end() ? nullptr : it->second;
}

AssetManager::Xml AssetManager::getXml(const std::string& name) const {
    auto it = xmls_.find(name);
    return it == xmls_.end() ? nullptr : it->second;
}

std::shared_ptr<Sound> AssetManager::getSound(const std::string& name) const {
    auto it = sounds_.find(name);
    return it == sounds_.end() ? nullptr : it->second;
}

std::shared_ptr<SoundChannel> AssetManager::playSound(const std::string& name, double startMs, int loops) {
    auto s = getSound(name);
    if (!s || !options_.audio) return nullptr;
    return options_.audio->play(s, startMs, loops);
}

std::vector<std::string> AssetManager::textureNames() const { return keys(textures_); }
std::vector<std::string> AssetManager::atlasNames() const { return keys(atlases_); }
std::vector<std::string> AssetManager::xmlNames() const { return keys(xmls_); }
std::vector<std::string> AssetManager::soundNames() const { return keys(sounds_); }

// Textures are disposed even if a caller still holds a pointer to them. A batch under way is
// dropped and its callback never hears 1.0.
void AssetManager::dispose() {
    for (auto& [n, t] : textures_) t->dispose();
    for (auto& [n, a] : atlases_) a->dispose();
    textures_.clear();
    atlases_.clear();
    xmls_.clear();
    sounds_.clear();
    queue_.clear();
    working_.clear();
    next_ = 0;
    loading_ = false;
    onProgress_ = nullptr;
    failed_ = loaded_ = 0;
}

}  // namespace zem
