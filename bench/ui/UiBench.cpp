// Costs of the UI kit on the main thread: a keystroke in a long text area, a line appended to a
// long chat log, one frame of a dragged 50-row list.
#include <benchmark/benchmark.h>

#include "display/DisplayEvents.h"
#include "display/KeyboardEvent.h"
#include "display/Quad.h"
#include "display/Stage.h"
#include "ui/Button.h"
#include "ui/ScrollContainer.h"
#include "ui/ScrollText.h"
#include "ui/TextArea.h"

using namespace zem;

static void BM_TextAreaKeystroke(benchmark::State& state) {
    auto stage = Stage::create(1024, 768);
    auto area = TextArea::create(600, 300);
    stage->addChild(area);
    area->setFocus();
    // Whole 34-character sentences are added until the size is reached, so an argument of 100
    // gives 102 characters and 2000 gives 2006; the label reports the real length.
    std::string text;
    while (text.size() < static_cast<size_t>(state.range(0))) text += "The river card turns, Ana raises. ";
    area->setText(text);
    for (auto _ : state) {
        stage->textInput("x");
        // Erasing what was typed brings the text back to its starting length, so each time covers
        // two edits and later iterations do not work on longer text.
        stage->keyDown(Key::Backspace, 0, false, false, false);
    }
    state.SetLabel(std::to_string(text.size()) + " chars, type + erase");
}
BENCHMARK(BM_TextAreaKeystroke)->Arg(100)->Arg(2000)->Unit(benchmark::kMicrosecond);

static void BM_ChatLogAppend(benchmark::State& state) {
    auto stage = Stage::create(1024, 768);
    TextFormat f;
    f.size = 14;
    auto log = ScrollText::create(400, 300, f);
    log->setStickToEnd(true);
    stage->addChild(log);
    for (int i = 0; i < state.range(0); ++i)
        log->appendLine("<font color=\"#FFCC00\">Ana:</font> good hand " + std::to_string(i));
    std::string saved = log->text();
    int n = 0;
    for (auto _ : state) {
        // The log grows by one line per pass. Resetting it on passes 64, 128 and so on, outside
        // the timed part, holds it within 64 lines of the requested count.
        state.PauseTiming();
        if (++n % 64 == 0) log->setText(saved);  // keep the log at the measured length
        state.ResumeTiming();
        log->appendLine("<font color=\"#FFCC00\">Zed:</font> nice");
    }
    state.SetLabel(std::to_string(state.range(0)) + " lines");
}
BENCHMARK(BM_ChatLogAppend)->Arg(20)->Arg(200)->Unit(benchmark::kMicrosecond);

static void BM_ListDragFrame(benchmark::State& state) {
    auto stage = Stage::create(1024, 768);
    auto list = ScrollContainer::create(360, 600);
    for (int i = 0; i < 50; ++i) {
        auto row = Button::create(Quad::create(360, 48, 0x1F4D2E));
        row->setLabel("Table " + std::to_string(i + 1));
        // Rows 48 high stack to 2400, four times the 600-high container, so there is something to
        // scroll.
        row->setY(i * 48.0f);
        list->addItem(row);
    }
    stage->addChild(list);
    double t = 1;
    float y = 500;
    stage->touchBegan(0, 100, y, t);
    for (auto _ : state) {
        t += 0.016;
        // The finger moves by 7 per frame from 500 down to 94, then jumps back to 500, so one drag
        // can last for any number of iterations.
        y = y > 100 ? y - 7 : 500;
        stage->touchMoved(0, 100, y, t);
        EnterFrameEvent e(0.016);
        stage->dispatchEvent(e);
    }
}
BENCHMARK(BM_ListDragFrame)->Unit(benchmark::kMicrosecond);
