#pragma once
// The fit check in scene tests: every language of the language file, the two stage sizes every
// screen is checked at, and the check's findings on a stage as lines naming the screen.
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "display/DisplayObject.h"
#include "display/DrawList.h"
#include "display/Painter.h"
#include "display/RenderBackend.h"
#include "display/Stage.h"
#include "ui/TextFit.h"

namespace fitcheck {

struct StageSize {
    float width, height;
    const char* tag;
};
// A desktop window and a phone held sideways (2:1, at the phone's pixels).
inline const std::vector<StageSize>& sizes() {
    static const std::vector<StageSize> s = {{1024, 768, "1024x768"}, {1600, 800, "phone"}};
    return s;
}

// The language codes of the file, in file order (the child elements of <Language>).
inline std::vector<std::string> languages(const std::string& langFile) {
    pugi::xml_document doc;
    std::vector<std::string> out;
    if (!doc.load_file(langFile.c_str())) return out;
    for (const auto& l : doc.child("Language").children())
        if (l.type() == pugi::node_element) out.push_back(l.name());
    return out;
}

// The smallest readable text on a stage of that height: 9 px at 768 lines (the level badge, the
// smallest text the screens draw, is 9.2 px there), in proportion.
inline float minimumFont(float stageHeight) { return 9.0f * stageHeight / 768.0f; }

// The values of a language that end in an ellipsis as written.
inline std::vector<std::string> ellipsisTexts(const std::string& langFile, const std::string& language) {
    pugi::xml_document doc;
    std::vector<std::string> out;
    if (!doc.load_file(langFile.c_str())) return out;
    for (const auto& n : doc.child("Language").child(language.c_str()).children()) {
        const std::string v = n.attribute("value").as_string();
        if (v.size() >= 3 && v.compare(v.size() - 3, 3, "\u2026") == 0) out.push_back(v);
    }
    return out;
}

// The findings under root, each as "where: finding". The language's own texts that end in an
// ellipsis are not taken for texts cut short.
inline std::vector<std::string> findings(const zem::DisplayObject& root, float stageHeight, const std::string& where,
                                         const std::vector<std::string>& endInEllipsis = {}) {
    zem::TextFitRules rules;
    rules.minFontPx = minimumFont(stageHeight);
    rules.endInEllipsis = endInEllipsis;
    std::vector<std::string> out;
    for (const auto& issue : zem::checkTextFit(root, rules)) out.push_back(where + ": " + zem::describe(issue));
    return out;
}

// With ZEM_FIT_SHOTS set to a folder, a picture of the stage as checked goes there (to look at
// what a finding means); without it nothing is drawn.
inline void picture(const zem::Stage& stage, const std::string& name) {
    const char* dir = std::getenv("ZEM_FIT_SHOTS");
    if (!dir || !*dir) return;
    const int w = static_cast<int>(stage.stageWidth()), h = static_cast<int>(stage.stageHeight());
    zem::DrawList list;
    zem::Painter::paint(stage, list, w, h, 0x000000FF);
    auto backend = zem::RenderBackend::createHeadless(w, h);
    if (!backend) return;
    std::filesystem::create_directories(dir);
    std::string file = name;
    for (auto& c : file)
        if (c == ' ' || c == '(' || c == ')' || c == '/') c = '-';
    backend->renderToBitmap(list).savePng(std::string(dir) + "/" + file + ".png");
}

inline std::string joined(const std::vector<std::string>& lines) {
    std::string s;
    for (const auto& l : lines) s += l + "\n";
    return s;
}

}  // namespace fitcheck
