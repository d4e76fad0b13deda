#include "ui/TextFit.h"

#include <cxxabi.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <typeinfo>

#include "display/Container.h"
#include "display/RichText.h"
#include "display/Stage.h"
#include "display/TextField.h"

namespace zem {

namespace {

struct Shown {
    const TextField* field;
    Rect onStage;  // the laid-out text on the stage, as much of it as the clips of its containers let show
    std::vector<const DisplayObject*> chain;  // ancestors, root first
};

Rect intersect(const Rect& a, const Rect& b) {
    const float x = std::max(a.x, b.x), y = std::max(a.y, b.y);
    const float r = std::min(a.x + a.width, b.x + b.width), btm = std::min(a.y + a.height, b.y + b.height);
    return {x, y, std::max(0.0f, r - x), std::max(0.0f, btm - y)};
}

// An object by its name, else by its class (plain containers and the stage say nothing).
std::string nameOf(const DisplayObject& o) {
    if (!o.name().empty()) return o.name();
    int status = 0;
    char* d = abi::__cxa_demangle(typeid(o).name(), nullptr, nullptr, &status);
    std::string n = status == 0 && d ? d : typeid(o).name();
    std::free(d);
    if (n.rfind("zem::", 0) == 0) n = n.substr(5);
    return n == "Container" || n == "Stage" ? std::string() : n;
}

std::string pathOf(const std::vector<const DisplayObject*>& chain, const TextField& f) {
    std::string p;
    for (const auto* o : chain)
        if (auto n = nameOf(*o); !n.empty()) p += n + "/";
    return p + (f.name().empty() ? "text" : f.name());
}

bool blank(const std::string& s) {
    return std::all_of(s.begin(), s.end(), [](char c) { return c == ' ' || c == '\n' || c == '\t'; });
}

// The smallest size any run of the field is drawn at, in the field's own pixels.
float smallestSize(const TextField& f) {
    float size = f.format().size;
    if (f.isHtml())
        for (const auto& run : RichText::parse(f.text()))
            if (run.size && !blank(run.text)) size = std::min(size, *run.size);
    return size;
}

std::string fmt(const char* format, double a, double b) {
    char buf[96];
    std::snprintf(buf, sizeof buf, format, a, b);
    return buf;
}

void collect(const DisplayObject& o, std::vector<const DisplayObject*>& chain, std::vector<Shown>& out) {
    if (!o.visible() || o.alpha() <= 0.01f) return;
    if (const auto* f = dynamic_cast<const TextField*>(&o)) {
        if (!blank(f->text())) {
            const DisplayObject* root = chain.empty() ? &o : chain.front();
            Rect r = f->transformationMatrixTo(root).transformRect(f->textBounds());
            // A list scrolled inside a clip shows only what the clip lets through.
            for (const auto* a : chain)
                if (const auto* box = dynamic_cast<const Container*>(a); box && box->clipRect())
                    r = intersect(r, box->transformationMatrixTo(root).transformRect(*box->clipRect()));
            if (r.width > 0 && r.height > 0) out.push_back({f, r, chain});
        }
        return;
    }
    if (const auto* c = dynamic_cast<const Container*>(&o)) {
        chain.push_back(&o);
        for (const auto& child : c->children()) collect(*child, chain, out);
        chain.pop_back();
    }
}

bool sharesGroup(const Shown& a, const Shown& b) {
    // Texts of one group (a bar, a row, a button and its neighbours): the same parent or
    // grandparent. Texts of different layers (a popup over the lobby) are not compared.
    auto up = [](const Shown& s, size_t n) { return s.chain.size() >= n ? s.chain[s.chain.size() - n] : nullptr; };
    for (size_t i = 1; i <= 2; ++i)
        for (size_t j = 1; j <= 2; ++j)
            if (up(a, i) && up(a, i) == up(b, j)) return true;
    return false;
}

}  // namespace

std::vector<TextFitIssue> checkTextFit(const DisplayObject& root, const TextFitRules& rules) {
    std::vector<Shown> shown;
    std::vector<const DisplayObject*> chain;
    collect(root, chain, shown);
    const Stage* stage = root.stage();
    std::vector<TextFitIssue> issues;
    const float tol = rules.tolerance;
    // A text wholly beyond the stage is not shown (a panel slid out of view): it is left out.
    if (stage)
        std::erase_if(shown, [&](const Shown& s) {
            const Rect& r = s.onStage;
            return r.x + r.width <= 0 || r.y + r.height <= 0 || r.x >= stage->stageWidth() ||
                   r.y >= stage->stageHeight();
        });
    for (const auto& s : shown) {
        const TextField& f = *s.field;
        auto add = [&](TextFitIssue::Kind k, std::string detail) {
            issues.push_back({k, pathOf(s.chain, f), f.text(), std::move(detail)});
        };
        const Rect box = f.getBounds(&f);
        const Rect tb = f.textBounds();
        const AutoSize a = f.autoSize();
        const bool fixedW = a == AutoSize::None || a == AutoSize::Vertical;
        const bool fixedH = a == AutoSize::None || a == AutoSize::Horizontal;
        const float size = smallestSize(f);
        // A line's box holds the font's whole ascent and descent; the letters themselves sit
        // well inside it, so a field sized to its letters is allowed that margin.
        const float slackY = tol + 0.2f * size;
        if (fixedW && (tb.x < box.x - tol || tb.x + tb.width > box.x + box.width + tol))
            add(TextFitIssue::Kind::Overflow, fmt("text %.0f px wide in a field of %.0f px", tb.width, box.width));
        else if (fixedH && (tb.y < box.y - slackY || tb.y + tb.height > box.y + box.height + slackY))
            add(TextFitIssue::Kind::Overflow, fmt("text %.0f px high in a field of %.0f px", tb.height, box.height));
        if (const int n = f.brokenWordCount(); n > 0)
            add(TextFitIssue::Kind::BrokenWord, std::to_string(n) + " line(s) begin inside a word");
        if (f.text().size() >= 3 && f.text().compare(f.text().size() - 3, 3, "\u2026") == 0 &&
            std::find(rules.endInEllipsis.begin(), rules.endInEllipsis.end(), f.text()) == rules.endInEllipsis.end())
            add(TextFitIssue::Kind::Cut, "shortened to fit");
        if (stage) {
            const Rect& r = s.onStage;
            if (r.x < -tol || r.y < -tol || r.x + r.width > stage->stageWidth() + tol ||
                r.y + r.height > stage->stageHeight() + tol)
                add(TextFitIssue::Kind::OffScreen, fmt("text at x %.0f, y %.0f is cut by the stage's edge", r.x, r.y));
        }
        const float onScreen = size * f.transformationMatrixTo(nullptr).maxScale();
        if (onScreen < rules.minFontPx)
            add(TextFitIssue::Kind::TooSmall, fmt("%.1f px, below %.1f px", onScreen, rules.minFontPx));
    }
    for (size_t i = 0; i < shown.size(); ++i)
        for (size_t j = i + 1; j < shown.size(); ++j) {
            const Shown &a = shown[i], &b = shown[j];
            if (a.field->text() == b.field->text() || !sharesGroup(a, b)) continue;
            const float w = std::min(a.onStage.x + a.onStage.width, b.onStage.x + b.onStage.width) -
                            std::max(a.onStage.x, b.onStage.x);
            const float h = std::min(a.onStage.y + a.onStage.height, b.onStage.y + b.onStage.height) -
                            std::max(a.onStage.y, b.onStage.y);
            // Lines of text boxes touch above and below; only a real crossing counts.
            const float minH = 0.4f * std::min(a.onStage.height, b.onStage.height);
            if (w > 2 * tol && h > minH)
                issues.push_back({TextFitIssue::Kind::Overlap, pathOf(a.chain, *a.field), a.field->text(),
                                  "runs into \"" + b.field->text() + "\" (" + pathOf(b.chain, *b.field) + ")"});
        }
    return issues;
}

std::string describe(const TextFitIssue& issue) {
    static const char* kinds[] = {"overflow", "broken word", "cut", "off screen", "overlap", "too small"};
    std::string text = issue.text;
    for (auto& c : text)
        if (c == '\n') c = ' ';
    return std::string(kinds[static_cast<int>(issue.kind)]) + ": " + issue.path + " \"" + text + "\": " + issue.detail;
}

}  // namespace zem
