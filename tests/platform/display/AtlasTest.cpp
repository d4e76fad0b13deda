/*
 * Parses a small atlas description, cuts named regions out of a solid 128 by 128 texture and looks
 * them up by name and prefix. Parsing and cutting refuse different things: a nameless entry is
 * dropped by the parser, a region outside the picture only when the atlas is built.
 */
#include <gtest/gtest.h>

#include "display/TextureAtlas.h"

using namespace zem;

namespace {
// The last entry reaches x 140 and y 140, beyond the 128 by 128 texture used below.
const char* kXml = R"(<?xml version="1.0" encoding="UTF-8"?>
<TextureAtlas imagePath="game.png">
  <SubTexture name="card-back" x="0" y="0" width="70" height="98"/>
  <SubTexture name="chip-red" x="70" y="0" width="20" height="22" frameX="-6" frameY="-5" frameWidth="32" frameHeight="32"/>
  <SubTexture name="chip-blue" x="90" y="0" width="32" height="32"/>
  <SubTexture name="" x="0" y="0" width="1" height="1"/>
  <SubTexture name="outside" x="120" y="100" width="20" height="40"/>
</TextureAtlas>)";
}

TEST(Atlas, ParsesRegionsAndTrimFrames) {
    std::string err;
    auto d = TextureAtlas::parse(kXml, &err);
    ASSERT_TRUE(d) << err;
    EXPECT_EQ(d->imagePath, "game.png");
    // The entry named outside is still counted here, because the parser is not given the picture's
    // size.
    ASSERT_EQ(d->subTextures.size(), 4u) << "the nameless entry is left out";
    EXPECT_EQ(d->subTextures[1].name, "chip-red");
    EXPECT_EQ(d->subTextures[1].region, (Rect{70, 0, 20, 22}));
    ASSERT_TRUE(d->subTextures[1].frame);
    // The negative offsets place the 20x22 picture 6 right and 5 down inside its 32x32 frame.
    EXPECT_EQ(*d->subTextures[1].frame, (Rect{-6, -5, 32, 32}));
    EXPECT_FALSE(d->subTextures[0].frame);
}

TEST(Atlas, SubTexturesByNameAndPrefix) {
    auto d = TextureAtlas::parse(kXml);
    ASSERT_TRUE(d);
    TextureAtlas atlas(Texture::solid(128, 128, 0xFF0000FF), *d);
    auto red = atlas.texture("chip-red");
    ASSERT_TRUE(red);
    // A trimmed texture keeps its untrimmed size for layout.
    EXPECT_FLOAT_EQ(red->width(), 32);
    EXPECT_FLOAT_EQ(red->height(), 32);
    // Texture coordinates start at the trimmed region, x 70, and not at the frame's edge, which
    // would be 64.
    EXPECT_FLOAT_EQ(red->uv(0, 0).x, 70.0f / 128);
    EXPECT_EQ(atlas.texture("nope"), nullptr);
    EXPECT_EQ(atlas.texture("outside"), nullptr) << "regions beyond the picture are refused";
    // The names come back sorted: the description lists chip-red first.
    EXPECT_EQ(atlas.names("chip-"), (std::vector<std::string>{"chip-blue", "chip-red"}));
    EXPECT_EQ(atlas.textures("card").size(), 1u);
    // Four entries were parsed, and the one beyond the picture is missing.
    EXPECT_EQ(atlas.textures().size(), 3u);
}

TEST(Atlas, RejectsWhatIsNotAnAtlas) {
    std::string err;
    EXPECT_FALSE(TextureAtlas::parse("<Atlas/>", &err));
    EXPECT_FALSE(err.empty());
    EXPECT_FALSE(TextureAtlas::parse("<TextureAtlas><SubTexture", &err));
    EXPECT_EQ(TextureAtlas::load("/nonexistent/x.xml", &err), nullptr);
}
