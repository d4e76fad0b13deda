// Label pages: labels share pages and draw in one call; a label drawn again writes into its
// place, and only that place uploads again; places given back are taken again.
#include <gtest/gtest.h>

#include "display/Image.h"
#include "display/LabelAtlas.h"
#include "display/Painter.h"
#include "display/RenderBackend.h"
#include "display/Stage.h"
#include "display/TextField.h"

using namespace zem;

namespace {
struct LabelPages : ::testing::Test {
    void SetUp() override { LabelAtlas::reset(); }
    void TearDown() override { LabelAtlas::reset(); }
};
}  // namespace

TEST_F(LabelPages, PlacesAreSharedReusedAndGivenBack) {
    auto a = LabelAtlas::place(Bitmap(100, 20, 0xFF0000FF));
    auto b = LabelAtlas::place(Bitmap(60, 20, 0x00FF00FF));
    ASSERT_TRUE(a && b);
    EXPECT_EQ(a->texture()->source(), b->texture()->source()) << "one page";
    const Rect ra = a->texture()->region(), rb = b->texture()->region();
    EXPECT_EQ(ra.width, 100);
    EXPECT_EQ(ra.height, 20);
    EXPECT_TRUE(ra.intersection(rb).empty()) << "places do not overlap";
    const auto& page = a->texture()->source()->pixels();
    EXPECT_EQ(page.pixel(int(ra.x), int(ra.y)), 0xFF0000FFu);
    EXPECT_EQ(page.pixel(int(ra.x) - 1, int(ra.y)) & 0xFF, 0u) << "a transparent gutter";

    // A slightly wider text stays in its place; a much wider one does not fit.
    EXPECT_TRUE(a->write(Bitmap(104, 18, 0x0000FFFF)));
    EXPECT_EQ(a->texture()->region().width, 104);
    EXPECT_EQ(page.pixel(int(ra.x) + 103, int(ra.y)), 0x0000FFFFu);
    EXPECT_FALSE(a->write(Bitmap(300, 20, 0x0000FFFF)));
    EXPECT_FALSE(a->write(Bitmap(100, 60, 0x0000FFFF)));

    // A place given back is cleared and taken by the next label of its size.
    const Rect gone = b->texture()->region();
    b.reset();
    EXPECT_EQ(page.pixel(int(gone.x), int(gone.y)), 0u);
    auto c = LabelAtlas::place(Bitmap(50, 20, 0xFFFFFFFF));
    EXPECT_EQ(c->texture()->region().x, gone.x);

    // Too large for a page: a texture of its own. Pages fill up and more come.
    EXPECT_EQ(LabelAtlas::place(Bitmap(LabelAtlas::kMaxWidth + 1, 10)), nullptr);
    std::vector<std::shared_ptr<LabelAtlas::Slot>> many;
    for (int i = 0; i < 200; ++i) many.push_back(LabelAtlas::place(Bitmap(200, 40, 0x808080FF)));
    EXPECT_GT(LabelAtlas::pageCount(), 1u);
    for (size_t i = 1; i < many.size(); ++i) {
        if (many[i]->texture()->source() == many[i - 1]->texture()->source()) {
            EXPECT_TRUE(many[i]->texture()->region().intersection(many[i - 1]->texture()->region()).empty());
        }
    }
    many.clear();
    a.reset();
    c.reset();
    EXPECT_EQ(LabelAtlas::pageCount(), 1u) << "empty pages go, one stays";
}

TEST_F(LabelPages, FieldsOnOnePageDrawInOneCallAndChangedTextShows) {
    auto stage = Stage::create(200, 100);
    auto backend = RenderBackend::createHeadless(200, 100);
    DrawList list;
    TextFormat f;
    f.size = 16;
    f.color = 0xFFFFFF;
    std::vector<TextField::Ptr> fields;
    for (int i = 0; i < 4; ++i) {
        auto t = TextField::create(90, 24, "8,000", f);
        t->setPosition(float(i % 2) * 100, float(i / 2) * 40);
        stage->addChild(t);
        fields.push_back(t);
    }
    auto frame = [&] {
        Painter::paint(*stage, list, 200, 100, 0x000000FF);
        backend->draw(list);
        return backend->readFrame();
    };
    auto lit = [](const Bitmap& b, int x0, int y0) {  // pixels of text in a field's box
        int n = 0;
        for (int y = y0; y < y0 + 24; ++y)
            for (int x = x0; x < x0 + 90; ++x) n += (b.pixel(x, y) >> 24) > 128;
        return n;
    };
    Bitmap first = frame();
    EXPECT_EQ(backend->drawCalls(), 1);
    const int eight = lit(first, 100, 40);
    EXPECT_GT(eight, 20);

    // One field changes: the page uploads that place again, and the others stay as they were.
    fields[3]->setText("1");
    Bitmap second = frame();
    EXPECT_EQ(backend->drawCalls(), 1);
    EXPECT_LT(lit(second, 100, 40), eight / 2) << "the new text shows";
    EXPECT_EQ(lit(second, 0, 0), lit(first, 0, 0));
    fields[3]->setText("8,000");
    EXPECT_EQ(lit(frame(), 100, 40), eight);

    // A disposed field gives its place back; the page itself stays for the others.
    fields[0]->dispose();
    Bitmap third = frame();
    EXPECT_EQ(lit(third, 100, 0), eight);
}
