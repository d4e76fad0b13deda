#include "harness/ScriptHarness.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "display/Container.h"
#include "display/KeyboardEvent.h"
#include "display/Stage.h"
#include "display/TextField.h"
#include "q/QPopup.h"
#include "ui/TextFit.h"

namespace {

template <class Match>
std::shared_ptr<zem::DisplayObject> walk(const zem::Container& root, const Match& match) {
    for (const auto& child : root.children()) {
        if (!child->visible() || child->alpha() <= 0) continue;
        if (match(*child)) return child;
        if (auto c = std::dynamic_pointer_cast<zem::Container>(child))
            if (auto found = walk(*c, match)) return found;
    }
    return nullptr;
}

}  // namespace

ScriptHarness::ScriptHarness(std::vector<ScriptCommand> commands, Host host)
    : commands_(std::move(commands)), host_(std::move(host)) {
    if (!host_.log) host_.log = [](const std::string&) {};
}

bool ScriptHarness::isShown(const zem::DisplayObject& object) {
    for (const zem::DisplayObject* o = &object; o; o = o->parent())
        if (!o->visible() || o->alpha() <= 0) return false;
    return true;
}

std::shared_ptr<zem::DisplayObject> ScriptHarness::findText(const zem::Container& root, const std::string& text,
                                                            bool exact) {
    return walk(root, [&](const zem::DisplayObject& o) {
        const auto* field = dynamic_cast<const zem::TextField*>(&o);
        if (!field) return false;
        return exact ? field->text() == text : field->text().find(text) != std::string::npos;
    });
}

std::shared_ptr<zem::DisplayObject> ScriptHarness::findTappable(const zem::Container& root, const std::string& name) {
    if (name == kPopupClose) {
        // The last shown popup in drawing order is the one on top.
        std::shared_ptr<zem::DisplayObject> top;
        walk(root, [&](const zem::DisplayObject& o) {
            const auto* popup = dynamic_cast<const QPopup*>(&o);
            if (popup && popup->btnClose && isShown(*popup->btnClose)) top = popup->btnClose;
            return false;
        });
        return top;
    }
    if (auto byName = walk(root, [&](const zem::DisplayObject& o) { return o.name() == name; })) return byName;
    return findText(root, name, true);
}

bool ScriptHarness::reaches(zem::Stage& stage, const zem::DisplayObject& target, float x, float y) {
    const zem::DisplayObject* hit = stage.hitTest({x, y});
    if (!hit) return true;  // nothing catches touches there: nothing covers the element either
    // Where the two lines of ancestors meet, the touch is caught by a branch drawn over the
    // element's (a popup, a veil) or by one under it: an untouchable label's touch goes to what
    // lies beneath, which is where a button or a "tap anywhere" listens.
    std::vector<const zem::DisplayObject*> line;
    for (const zem::DisplayObject* o = &target; o; o = o->parent()) line.push_back(o);
    const zem::DisplayObject* below = nullptr;
    for (const zem::DisplayObject* o = hit; o; below = o, o = o->parent()) {
        auto at = std::find(line.begin(), line.end(), o);
        if (at == line.end()) continue;
        if (at == line.begin() || !below) return true;  // on the element, a part of it, or what holds it
        const auto* meet = dynamic_cast<const zem::Container*>(o);
        if (!meet) return true;
        const zem::DisplayObject* mine = *(at - 1);
        for (const auto& child : meet->children()) {
            if (child.get() == mine) return false;  // the element's branch comes first: covered
            if (child.get() == below) return true;
        }
        return true;
    }
    return true;
}

void ScriptHarness::finish(int status) {
    finished_ = true;
    status_ = status;
    if (host_.quit) host_.quit(status);
}

void ScriptHarness::fail(const ScriptCommand& c, const std::string& why) {
    host_.log((c.followed ? "followed line " : "script line ") + std::to_string(c.line) + ": " + why);
    failed_ = true;
    if (!c.followed) finish(1);
}

void ScriptHarness::readFollowed() {
    if (!followed_.is_open()) return;
    char buf[4096];
    for (;;) {
        followed_.read(buf, sizeof buf);
        const std::streamsize n = followed_.gcount();
        if (n > 0) followedPart_.append(buf, static_cast<size_t>(n));
        if (!followed_) break;
    }
    // At the end for now: the writer may append more, read on from here next frame.
    followed_.clear();
    for (size_t nl; (nl = followedPart_.find('\n')) != std::string::npos;) {
        const std::string line = followedPart_.substr(0, nl);
        followedPart_.erase(0, nl + 1);
        const int lineNo = ++followedLines_;
        std::string error;
        auto parsed = Script::parse(line, error);
        // A comment, a blank or a bad line is still answered in its turn, so that every written
        // line has its reply and the replies come in the order of the lines.
        if (!parsed || parsed->empty()) {
            ScriptCommand c{ScriptCommand::Op::Wait, "", 0, 0, lineNo, true, ""};
            if (!parsed) c.error = error.substr(error.find(':') + 2);
            commands_.push_back(std::move(c));
            continue;
        }
        for (auto& c : *parsed) {
            c.line = lineNo;
            c.followed = true;
            commands_.push_back(std::move(c));
        }
    }
}

bool ScriptHarness::resting() const {
    return !finished_ && !followed_.is_open() && next_ < commands_.size() &&
           commands_[next_].op == ScriptCommand::Op::Wait;
}

void ScriptHarness::step() {
    while (!finished_) {
        if (next_ >= commands_.size()) readFollowed();
        if (next_ >= commands_.size()) {
            if (!followed_.is_open()) finish(0);
            return;
        }
        const ScriptCommand c = commands_[next_];
        if (started_ < 0) {
            started_ = host_.nowMs();
            // The writer may wait for this before it clicks what the command watches for.
            if (c.followed) host_.log("begin " + std::to_string(c.line));
        }
        if (!run(c)) return;  // again next frame
        if (finished_) return;
        if (c.followed) host_.log((failed_ ? "failed " : "done ") + std::to_string(c.line));
        failed_ = false;
        ++next_;
        started_ = -1;
    }
}

bool ScriptHarness::run(const ScriptCommand& c) {
    using Op = ScriptCommand::Op;
    zem::Stage& stage = *host_.stage;
    const int64_t elapsed = host_.nowMs() - started_;
    if (!c.error.empty()) {
        fail(c, c.error);
        return true;
    }
    auto waitFor = [&](bool done, const std::string& what) {
        if (done) return true;
        if (elapsed >= c.ms) fail(c, "timed out waiting for " + what);
        return failed_;
    };
    switch (c.op) {
        case Op::WaitScene: return waitFor(host_.sceneShown && host_.sceneShown(c.arg), "scene " + c.arg);
        case Op::WaitText: return waitFor(findText(stage, c.arg, false) != nullptr, "text \"" + c.arg + "\"");
        case Op::Tap: {
            const double t = static_cast<double>(host_.nowMs()) / 1000.0;
            if (touching_) {
                // The press went down last frame; lift it where it went down.
                stage.touchEnded(1, touchX_, touchY_, t);
                touching_ = false;
                return true;
            }
            auto target = findTappable(stage, c.arg);
            if (!target) return waitFor(false, "element \"" + c.arg + "\" to tap");
            // As a person would: only an element that holds still (a popup sliding in moves its
            // buttons away from under a press) and that a touch at its middle reaches (not under
            // a popup's veil or another layer).
            const zem::Rect r = target->getBounds(&stage);
            const bool moved = std::abs(r.x - tapRect_.x) > 0.5f || std::abs(r.y - tapRect_.y) > 0.5f ||
                               std::abs(r.width - tapRect_.width) > 0.5f || std::abs(r.height - tapRect_.height) > 0.5f;
            tapRect_ = r;
            if (moved) return waitFor(false, "element \"" + c.arg + "\" to hold still");
            touchX_ = r.x + r.width / 2;
            touchY_ = r.y + r.height / 2;
            if (!reaches(stage, *target, touchX_, touchY_))
                return waitFor(false, "element \"" + c.arg + "\" to be uncovered");
            tapRect_ = {};
            stage.touchBegan(1, touchX_, touchY_, t);
            touching_ = true;
            return false;
        }
        case Op::Locate: {
            // Alternatives split by "|": the first shown one is reported, by the name asked for.
            std::string found;
            std::shared_ptr<zem::DisplayObject> target;
            for (size_t from = 0; !target && from <= c.arg.size();) {
                size_t bar = c.arg.find('|', from);
                if (bar == std::string::npos) bar = c.arg.size();
                found = c.arg.substr(from, bar - from);
                if (!found.empty()) target = findTappable(stage, found);
                from = bar + 1;
            }
            if (!target) return waitFor(false, "element \"" + c.arg + "\" to locate");
            const zem::Rect r = target->getBounds(&stage);
            host_.log("rect " + found + " " + std::to_string(std::lround(r.x)) + " " +
                      std::to_string(std::lround(r.y)) + " " + std::to_string(std::lround(r.width)) + " " +
                      std::to_string(std::lround(r.height)));
            return true;
        }
        case Op::Texts: {
            // The shown texts inside the element, in drawing order: what a seat or a label reads.
            auto target = findTappable(stage, c.arg);
            if (!target) return waitFor(false, "element \"" + c.arg + "\" to read");
            std::string all;
            auto collect = [&all](const zem::DisplayObject& o) {
                const auto* field = dynamic_cast<const zem::TextField*>(&o);
                if (field && !field->text().empty()) all += (all.empty() ? "" : " | ") + field->text();
                return false;
            };
            if (!collect(*target))
                if (auto box = std::dynamic_pointer_cast<zem::Container>(target)) walk(*box, collect);
            host_.log("texts " + c.arg + ": " + all);
            return true;
        }
        case Op::WaitSize: {
            // The stage at that size: the window's new size has reached the layout.
            int width = 0, height = 0;
            std::sscanf(c.arg.c_str(), "%dx%d", &width, &height);
            return waitFor(std::lround(stage.stageWidth()) == width && std::lround(stage.stageHeight()) == height,
                           "the stage to be " + c.arg);
        }
        case Op::Follow:
            followed_.open(c.arg, std::ios::binary);
            if (!followed_) fail(c, "cannot read " + c.arg);
            return true;
        case Op::WaitGone: return waitFor(findTappable(stage, c.arg) == nullptr, "element \"" + c.arg + "\" to go");
        case Op::Type: stage.textInput(c.arg); return true;
        case Op::Key: {
            zem::Key k = c.arg == "enter"       ? zem::Key::Enter
                         : c.arg == "tab"       ? zem::Key::Tab
                         : c.arg == "backspace" ? zem::Key::Backspace
                                                : zem::Key::Escape;
            stage.keyDown(k, 0, false, false, false);
            stage.keyUp(k, 0, false, false, false);
            return true;
        }
        case Op::Wait: return elapsed >= c.ms;
        case Op::Screenshot:
            // The frame after this one is the first to show what the previous commands did.
            if (!shotFramePassed_) {
                shotFramePassed_ = true;
                return false;
            }
            shotFramePassed_ = false;
            if (!host_.saveFrame || !host_.saveFrame(c.arg)) fail(c, "cannot write " + c.arg);
            else host_.log("wrote " + c.arg);
            return true;
        case Op::AssertText:
            if (!findText(stage, c.arg, false)) fail(c, "text \"" + c.arg + "\" is not shown");
            return true;
        case Op::AssertNoText:
            if (findText(stage, c.arg, false)) fail(c, "text \"" + c.arg + "\" is shown");
            return true;
        case Op::FitCheck: {
            // Every shown text must fit its place; the smallest readable size is 9 px on a
            // stage 768 pixels high, in proportion on others.
            zem::TextFitRules rules;
            rules.minFontPx = 9.0f * stage.stageHeight() / 768.0f;
            const auto issues = zem::checkTextFit(stage, rules);
            for (const auto& i : issues) host_.log("fit " + zem::describe(i));
            if (!issues.empty()) fail(c, std::to_string(issues.size()) + " texts do not fit");
            return true;
        }
        case Op::Quit: finish(c.status); return true;
    }
    return true;
}
