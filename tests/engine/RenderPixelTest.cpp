// Drawing in the offscreen view, checked by reading pixels back.

#include <GLES2/gl2.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "RenderTestSupport.h"
#include "renderer/ScissorCommand.h"

using namespace cocos2d;
using curiola::test::OffscreenTest;
using curiola::test::rgbNear;

namespace {

// The first four are also the quadrant texture's colours: red top-left, green top-right, blue
// bottom-left, white bottom-right. Black is what an undrawn pixel shows.
const Color3B kRed(255, 0, 0), kGreen(0, 255, 0), kBlue(0, 0, 255), kWhite(255, 255, 255), kBlack(0, 0, 0);

// A 32x32 sprite of the quadrant texture centred at (48, 32); quadrant centres are 8 points from it.
Sprite* addQuadrantSprite(Scene* scene) {
    // The texture is 4x4 texels, two to a quadrant side, so a scale of 8 makes 32 points. The
    // sprite then spans x 32..64 and y 16..48, which is where the sample points in the tests come
    // from.
    Sprite* sprite = Sprite::createWithTexture(curiola::test::makeQuadrantTexture());
    sprite->setScale(8.0f);
    sprite->setPosition(48, 32);
    scene->addChild(sprite);
    return sprite;
}

// Clips its children to a rectangle in world points with a scissor command pair.
class ClipNode : public Node {
public:
    // The rectangle is stored as given and does not follow the node's position. The node is
    // autoreleased, so it lives on only once a parent or the caller retains it.
    static ClipNode* create(const Rect& clip) {
        auto* node = new ClipNode();
        node->_clip = clip;
        node->autorelease();
        return node;
    }
    // Queues the begin command, then whatever the node and its children draw, then the end
    // command. All share one global z unless a child sets its own, and commands of equal global z
    // run in the order of arrival, so the children stay between the pair. A child with another
    // global z would be sorted out of it and escape the clip.
    void visit(Renderer* renderer, const Mat4& parentTransform, uint32_t parentFlags) override {
        _begin.initBegin(_globalZOrder, renderer, _clip);
        renderer->addCommand(&_begin);
        Node::visit(renderer, parentTransform, parentFlags);
        _end.initEnd(_globalZOrder, renderer);
        renderer->addCommand(&_end);
    }

private:
    Rect _clip;
    // Kept as members because the renderer is handed pointers and runs the commands later, in
    // render(). Locals of visit() would be gone by then.
    ScissorCommand _begin, _end;
};

}  // namespace

// World y grows upwards, so the top quadrants are sampled at y = 40 and the bottom ones at y = 24.
// The four texture colours differ, so a wrong flip on either axis changes at least two of the
// samples.
TEST_F(OffscreenTest, SpriteShowsItsTextureUprightAndFlips) {
    struct Case {
        bool flipX, flipY;
        Color3B topLeft, topRight, bottomLeft, bottomRight;
    };
    const Case cases[] = {
        {false, false, kRed, kGreen, kBlue, kWhite},
        {true, false, kGreen, kRed, kWhite, kBlue},
        {false, true, kBlue, kWhite, kRed, kGreen},
        {true, true, kWhite, kBlue, kGreen, kRed},
    };
    Sprite* sprite = addQuadrantSprite(scene);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "flipX " << c.flipX << " flipY " << c.flipY);
        // Both flags are set for every case, so the one sprite carries nothing over from the case
        // before.
        sprite->setFlippedX(c.flipX);
        sprite->setFlippedY(c.flipY);
        step();
        EXPECT_TRUE(rgbNear(pixel(40, 40), c.topLeft));
        EXPECT_TRUE(rgbNear(pixel(56, 40), c.topRight));
        EXPECT_TRUE(rgbNear(pixel(40, 24), c.bottomLeft));
        EXPECT_TRUE(rgbNear(pixel(56, 24), c.bottomRight));
        EXPECT_TRUE(rgbNear(pixel(10, 10), kBlack));  // outside the sprite
    }
}

// Each rect picks one quadrant. If rows were counted from the bottom, Rect(0, 0, 2, 2) would show
// blue instead of red.
TEST_F(OffscreenTest, TextureRectCountsFromTheTopLeftOfTheTexture) {
    struct Case {
        Rect rect;
        Color3B expected;
    };
    const Case cases[] = {
        {Rect(0, 0, 2, 2), kRed}, {Rect(2, 0, 2, 2), kGreen}, {Rect(0, 2, 2, 2), kBlue}, {Rect(2, 2, 2, 2), kWhite}};
    Texture2D* texture = curiola::test::makeQuadrantTexture();
    texture->retain();  // outlives the sprites removed below
    for (const Case& c : cases) {
        Sprite* sprite = Sprite::createWithTexture(texture, c.rect);
        EXPECT_EQ(sprite->getContentSize(), Size(2, 2));
        sprite->setScale(8.0f);
        sprite->setPosition(48, 32);
        scene->addChild(sprite);
        step();
        // The 2x2 rect scaled by 8 spans x 40..56 and y 24..40. This sample lies near its
        // bottom-left corner and the next near its top-right, so both must have the quadrant's
        // colour for the rect to be placed and sized right.
        EXPECT_TRUE(rgbNear(pixel(42, 26), c.expected)) << c.rect.origin.x << "," << c.rect.origin.y;
        EXPECT_TRUE(rgbNear(pixel(54, 38), c.expected));
        sprite->removeFromParent();
    }
    texture->release();
}

// The expected value is texel × tint × opacity, with straight texels also multiplied by their own
// alpha. For the last row, red is 200 × 30/255 × 245/255, about 22. In the row with a
// premultiplied 128 texel, a green tint and opacity 128, green is 128 × 128/255, about 64.
TEST_F(OffscreenTest, TintAndOpacityMultiplyTheTextureForBothAlphaKinds) {
    struct Case {
        Color4B texel;
        bool premultiplied;
        Color3B color;
        uint8_t opacity;
        Color3B expected;  // over the black background
    };
    const Case cases[] = {
        {Color4B(255, 255, 255, 255), false, Color3B(255, 0, 0), 255, Color3B(255, 0, 0)},
        {Color4B(255, 255, 255, 255), false, Color3B(255, 0, 0), 128, Color3B(128, 0, 0)},
        {Color4B(255, 255, 255, 255), true, Color3B(255, 0, 0), 128, Color3B(128, 0, 0)},
        {Color4B(255, 255, 255, 128), false, Color3B(255, 255, 255), 255, Color3B(128, 128, 128)},
        {Color4B(128, 128, 128, 128), true, Color3B(255, 255, 255), 255, Color3B(128, 128, 128)},
        {Color4B(128, 128, 128, 128), true, Color3B(0, 255, 0), 128, Color3B(0, 64, 0)},
        {Color4B(200, 100, 50, 255), false, Color3B(30, 30, 30), 245, Color3B(22, 11, 5)},
    };
    for (const Case& c : cases) {
        Texture2D* texture = curiola::test::makeSolidTexture(c.texel);
        // Must come before the sprite is made: the sprite chooses its blend function from this
        // flag, as the next check shows.
        texture->setPremultipliedAlpha(c.premultiplied);
        Sprite* sprite = Sprite::createWithTexture(texture);
        EXPECT_EQ(sprite->getBlendFunc(),
                  c.premultiplied ? BlendFunc::ALPHA_PREMULTIPLIED : BlendFunc::ALPHA_NON_PREMULTIPLIED);
        sprite->setScale(10.0f);
        sprite->setPosition(48, 32);
        sprite->setColor(c.color);
        sprite->setOpacity(c.opacity);
        scene->addChild(sprite);
        step();
        EXPECT_TRUE(rgbNear(pixel(48, 32), c.expected)) << "case opacity " << int(c.opacity);
        // Removed so that the next case is blended over plain black and not over this sprite.
        sprite->removeFromParent();
    }
}

TEST_F(OffscreenTest, OverlappingSpritesFollowLocalZNegativeZAndGlobalZ) {
    // Builds a 20x20 square (a 2x2 texture scaled by 10) at the common centre but leaves adding it
    // to the caller, since the order of adding and the z values are what is tested.
    auto solid = [&](const Color4B& c) {
        Sprite* s = Sprite::createWithTexture(curiola::test::makeSolidTexture(c));
        s->setScale(10.0f);
        s->setPosition(48, 32);
        return s;
    };
    Sprite* red = solid(Color4B(255, 0, 0, 255));
    Sprite* green = solid(Color4B(0, 255, 0, 255));
    // Red is added first, so by arrival alone green would cover it. Red on top can only come from
    // its higher local z.
    scene->addChild(red, 1);
    scene->addChild(green, 0);
    step();
    EXPECT_TRUE(rgbNear(pixel(48, 32), kRed)) << "higher local z on top";

    green->setLocalZOrder(1);  // equal z: the re-ordered node is the latest arrival
    step();
    EXPECT_TRUE(rgbNear(pixel(48, 32), kGreen));

    red->setGlobalZOrder(5.0f);
    step();
    EXPECT_TRUE(rgbNear(pixel(48, 32), kRed)) << "global z beats tree order";

    // Back to the default, so that green covers red again and the checks on the child below are
    // not decided by global z.
    red->setGlobalZOrder(0.0f);
    Sprite* blue = solid(Color4B(0, 0, 255, 255));
    // The child inherits green's scale of 10. With a scale of 1 it covers exactly the same 20x20
    // square as its parent, so the centre pixel tells which of the two was drawn last.
    blue->setScale(1.0f);
    blue->setPosition(1, 1);  // in the parent's (unscaled 2x2) space, centred on it
    green->addChild(blue, -1);
    step();
    EXPECT_TRUE(rgbNear(pixel(48, 32), kGreen)) << "negative z draws behind the parent";
    // A child whose z is not negative is drawn after its parent, so changing -1 to 0 is enough to
    // bring blue to the front.
    blue->setLocalZOrder(0);
    step();
    EXPECT_TRUE(rgbNear(pixel(48, 32), kBlue));
}

// With no texture the quad takes its size from the rect alone and its colour from the tint.
TEST_F(OffscreenTest, EmptySpriteWithTextureRectIsATintedQuad) {
    Sprite* sprite = Sprite::create();
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->getContentSize(), Size::ZERO);
    sprite->setTextureRect(Rect(0, 0, 20, 10));
    // With the anchor at the lower-left corner the quad covers x 10..30 and y 10..20. The samples
    // below lie two points inside two opposite corners, then two points past the right and top
    // edges.
    sprite->setAnchorPoint(Vec2::ZERO);
    sprite->setPosition(10, 10);
    sprite->setColor(Color3B(0, 255, 0));
    scene->addChild(sprite);
    step();
    EXPECT_EQ(sprite->getContentSize(), Size(20, 10));
    EXPECT_TRUE(rgbNear(pixel(12, 12), kGreen));
    EXPECT_TRUE(rgbNear(pixel(28, 18), kGreen));
    EXPECT_TRUE(rgbNear(pixel(32, 12), kBlack));
    EXPECT_TRUE(rgbNear(pixel(12, 22), kBlack));
}

TEST_F(OffscreenTest, RepeatWrappingTilesARectWiderThanTheTexture) {
    // 2x1 texture: red | green. A rect four texels wide shows red, green, red, green with repeat and
    // red, green, green, green (last column stretched) with the default clamp.
    const unsigned char px[] = {255, 0, 0, 255, 0, 255, 0, 255};
    struct Case {
        bool repeat;
        Color3B thirdQuarter;
    };
    // Only the third quarter tells the two wrap modes apart, as the others have the same colour
    // either way.
    for (const Case& c : {Case{true, kRed}, Case{false, kGreen}}) {
        auto* texture = new Texture2D();
        texture->initWithData(px, sizeof(px), Texture2D::PixelFormat::RGBA8888, 2, 1, Size(2, 1));
        texture->autorelease();
        if (c.repeat) {
            // The order is min filter, mag filter, wrap s, wrap t. Nearest filtering keeps each
            // quarter a pure colour. OpenGL ES 2 allows repeat only for textures with power-of-two
            // sides, which 2x1 satisfies.
            Texture2D::TexParams params{GL_NEAREST, GL_NEAREST, GL_REPEAT, GL_REPEAT};
            texture->setTexParameters(params);
        } else {
            // Gives the same nearest filtering but leaves the wrap mode at its default clamp.
            texture->setAliasTexParameters();
        }
        Sprite* sprite = Sprite::createWithTexture(texture, Rect(0, 0, 4, 1));
        sprite->setScale(16.0f);
        sprite->setPosition(48, 32);  // spans x 16..80
        scene->addChild(sprite);
        step();
        // The four texels are 16 points wide each from x = 16, so their centres are at 24, 40, 56
        // and 72.
        EXPECT_TRUE(rgbNear(pixel(24, 32), kRed)) << "repeat " << c.repeat;
        EXPECT_TRUE(rgbNear(pixel(40, 32), kGreen));
        EXPECT_TRUE(rgbNear(pixel(56, 32), c.thirdQuarter));
        EXPECT_TRUE(rgbNear(pixel(72, 32), kGreen));
        sprite->removeFromParent();
    }
}

// Grayscale turns pure red into 0.299 × 255, about 76. In the alpha test a texel alpha of 100 is
// about 0.39, below the 0.5 threshold, so the fragment is dropped and the background shows.
TEST_F(OffscreenTest, DefaultProgramsShadeAsNamed) {
    struct Case {
        const char* program;
        Color4B texel;
        float alphaThreshold;
        Color3B expected;  // over black
    };
    const Case cases[] = {
        {GLProgram::SHADER_NAME_POSITION_GRAYSCALE, Color4B(255, 0, 0, 255), 0.0f, Color3B(76, 76, 76)},
        {GLProgram::SHADER_NAME_POSITION_TEXTURE_ALPHA_TEST, Color4B(0, 255, 0, 255), 0.5f, kGreen},
        {GLProgram::SHADER_NAME_POSITION_TEXTURE_ALPHA_TEST, Color4B(0, 100, 0, 100), 0.5f, kBlack},
        {GLProgram::SHADER_NAME_POSITION_TEXTURE_COLOR, Color4B(0, 0, 255, 255), 0.0f, kBlue},
    };
    for (const Case& c : cases) {
        GLProgram* program = GLProgramCache::getInstance()->getGLProgram(c.program);
        ASSERT_NE(program, nullptr) << c.program;
        // The program comes from the shared cache, so the threshold is set on an object that other
        // sprites use too. It is put back to 0 at the end of each case.
        program->setAlphaTestValue(c.alphaThreshold);
        Texture2D* texture = curiola::test::makeSolidTexture(c.texel);
        texture->setPremultipliedAlpha(true);
        Sprite* sprite = Sprite::createWithTexture(texture);
        sprite->setGLProgram(program);
        sprite->setScale(10.0f);
        sprite->setPosition(48, 32);
        scene->addChild(sprite);
        step();
        EXPECT_TRUE(rgbNear(pixel(48, 32), c.expected)) << c.program << " texel alpha " << int(c.texel.a);
        sprite->removeFromParent();
        program->setAlphaTestValue(0.0f);
    }
}

// The layer fills the left half of the 96-point view. Blue 255 at alpha 128 over black gives 128,
// and x = 60 lies beyond the layer's 48 points.
TEST_F(OffscreenTest, LayerColorFillsWithStraightAlpha) {
    scene->addChild(LayerColor::create(Color4B(0, 0, 255, 128), 48, 64));
    step();
    EXPECT_TRUE(rgbNear(pixel(10, 10), Color3B(0, 0, 128)));
    EXPECT_TRUE(rgbNear(pixel(60, 10), kBlack));
}

// Sprites next to each other in draw order share a call as long as texture and blend function stay
// the same. Any change ends the run, and returning to the earlier material starts a new one:
// "aaaaxaaaa" is a run, the odd sprite and another run, so 3. A fully clear layer draws nothing
// and leaves the run whole.
TEST_F(OffscreenTest, RunsOfOneMaterialGoOutInOneDrawCall) {
    Texture2D* a = curiola::test::makeSolidTexture(Color4B::WHITE);
    Texture2D* b = curiola::test::makeSolidTexture(Color4B::RED);
    a->retain();  // outlive the sprites removed between cases
    b->retain();
    struct Case {
        const char* name;
        // a/b: sprite of texture a or b; x: sprite of a with another blend; L: a layer; C: a clear
        // layer (a box that only holds its children)
        std::string layout;
        size_t drawCalls;
    };
    const Case cases[] = {
        {"one texture", "aaaaaaaaaa", 1}, {"interleaved", "ababababab", 10},  {"two runs", "aaaaabbbbb", 2},
        {"blend change", "aaaaxaaaa", 3}, {"layer in between", "aaaLaaa", 3},    {"clear layer in between", "aaaCaaa", 1},
    };
    for (const Case& c : cases) {
        Node* root = Node::create();
        scene->addChild(root);
        int i = 0;
        for (char kind : c.layout) {
            Node* n;
            if (kind == 'L' || kind == 'C') {
                // The two kinds differ only in alpha: 255 is drawn as a quad of its own, 0 adds no
                // draw call.
                n = LayerColor::create(kind == 'L' ? Color4B(10, 10, 10, 255) : Color4B(10, 10, 10, 0), 4, 4);
            } else {
                Sprite* s = Sprite::createWithTexture(kind == 'b' ? b : a);
                if (kind == 'x') s->setBlendFunc(BlendFunc::ADDITIVE);
                n = s;
            }
            // Nodes go 4 points apart from x = 5. Even ten of them end at x = 41, well inside the
            // view, so none is left out of the count for being off screen.
            n->setPosition(5.0f + 4.0f * i++, 5.0f);
            root->addChild(n);
        }
        step();
        EXPECT_EQ(director->getRenderer()->getDrawnBatches(), c.drawCalls) << c.name;
        // The counters cover the whole frame, so this case's nodes must be gone before the next
        // one is drawn.
        root->removeFromParent();
    }
    // Vertex counter: ten quads in the last single-texture frame.
    Node* root = Node::create();
    scene->addChild(root);
    for (int k = 0; k < 10; ++k) root->addChild(Sprite::createWithTexture(a));
    step();
    // Four vertices for each of the ten quads.
    EXPECT_EQ(director->getRenderer()->getDrawnVertices(), 40u);
    a->release();
    b->release();
}

// The outer clip covers 10..50 on both axes and the inner one 30..70, so their intersection is
// 30..50. The point (55, 40) is the telling one: a nested clip that replaced the outer one would
// paint it red.
TEST_F(OffscreenTest, ScissorClipsChildrenAndNestedClipsIntersect) {
    ClipNode* outer = ClipNode::create(Rect(10, 10, 40, 40));
    ClipNode* inner = ClipNode::create(Rect(30, 30, 40, 40));
    scene->addChild(outer);
    Sprite* full = Sprite::create();
    // Both fills cover the whole 96x64 view, so any edge in the picture comes from a clip and not
    // from the sprite.
    full->setTextureRect(Rect(0, 0, 96, 64));
    full->setAnchorPoint(Vec2::ZERO);
    outer->addChild(full);
    // Added after the white fill, so the red one is drawn over it where both are visible.
    outer->addChild(inner);
    Sprite* innerFill = Sprite::create();
    innerFill->setTextureRect(Rect(0, 0, 96, 64));
    innerFill->setAnchorPoint(Vec2::ZERO);
    innerFill->setColor(kRed);
    inner->addChild(innerFill);
    // Drawn after the clipped nodes: must not be clipped.
    Sprite* after = Sprite::create();
    after->setTextureRect(Rect(0, 0, 6, 6));
    after->setPosition(90, 5);
    after->setColor(kBlue);
    scene->addChild(after);
    step();
    EXPECT_TRUE(rgbNear(pixel(15, 15), kWhite)) << "inside the outer clip only";
    EXPECT_TRUE(rgbNear(pixel(40, 40), kRed)) << "inside both clips";
    EXPECT_TRUE(rgbNear(pixel(55, 40), kBlack)) << "outside the outer clip, inside the inner rect";
    EXPECT_TRUE(rgbNear(pixel(5, 5), kBlack));
    EXPECT_TRUE(rgbNear(pixel(90, 5), kBlue)) << "scissor restored after the pair";
}

// The red strip fills the upper half of the view, y 32..64. OpenGL hands out rows from the bottom
// up while image files start at the top, so a capture saved without turning the rows over would
// have black first and red last.
TEST_F(OffscreenTest, CaptureScreenSavesTheFrameTopRowFirst) {
    Sprite* top = Sprite::create();
    top->setTextureRect(Rect(0, 0, 96, 32));
    top->setAnchorPoint(Vec2::ZERO);
    top->setPosition(0, 32);
    top->setColor(kRed);
    scene->addChild(top);
    const std::string path = curiola::test::makeTempDir("capture") + "/frame.png";
    bool called = false, succeeded = false;
    std::string written;
    // This only asks for the capture. The picture is taken from the next frame, and the callback
    // has run by the time step() returns. It captures locals by reference, so that step must
    // happen inside this test.
    utils::captureScreen(
        [&](bool ok, const std::string& file) {
            called = true;
            succeeded = ok;
            written = file;
        },
        path);
    step();
    ASSERT_TRUE(called);
    EXPECT_TRUE(succeeded);
    EXPECT_EQ(written, path);
    Image image;
    ASSERT_TRUE(image.initWithImageFile(path));
    ASSERT_EQ(image.getWidth(), kWidth);
    ASSERT_EQ(image.getHeight(), kHeight);
    // Taken from the image, because the saved file may decode with or without an alpha channel.
    // Only the first three bytes of a pixel are compared.
    const int bpp = image.getBytesPerPixel();
    const unsigned char* firstRow = image.getData();
    // The last row starts after kHeight - 1 full rows, counted as tightly packed.
    const unsigned char* lastRow = image.getData() + static_cast<size_t>(kHeight - 1) * kWidth * bpp;
    EXPECT_TRUE(rgbNear(Color4B(firstRow[0], firstRow[1], firstRow[2], 255), kRed));
    EXPECT_TRUE(rgbNear(Color4B(lastRow[0], lastRow[1], lastRow[2], 255), kBlack));
}

// The first draw proves the scene worked before the loss, so a failure after the reload can be
// blamed on the recovery.
TEST_F(OffscreenTest, DrawingRecoversAfterTheGLObjectsAreLost) {
    Sprite* sprite = addQuadrantSprite(scene);
    step();
    ASSERT_TRUE(rgbNear(pixel(40, 40), kRed));
    // Destroy what a lost context takes with it, then run the recovery sequence.
    GLuint name = sprite->getTexture()->getName();
    glDeleteTextures(1, &name);
    GLuint program = sprite->getGLProgram()->getProgram();
    glDeleteProgram(program);
    // Comes before the reloads. The cache still remembers the deleted objects as bound, and since
    // OpenGL may hand the same names out again, a needed bind could be skipped.
    GL::invalidateStateCache();
    GLProgramCache::getInstance()->reloadDefaultGLPrograms();
    VolatileTextureMgr::reloadAllTextures();
    step();
    EXPECT_TRUE(rgbNear(pixel(40, 40), kRed));
    EXPECT_TRUE(rgbNear(pixel(56, 24), kWhite));
    EXPECT_FALSE(sprite->getTexture()->isAntiAlias()) << "sampling parameters survive the reload";
}

// A block written into a texture shows where it was written (rows counted from the top), and the
// texture rebuilt after a lost context keeps it; a block that does not fit changes nothing.
TEST_F(OffscreenTest, ABlockWrittenIntoATextureShowsAndSurvivesALostContext) {
    // The texture is 4x4 and drawn at 8 points a texel. Row 3 is the bottom one and appears at y
    // 16..24, while row 2 lies above it at y 24..32.
    Sprite* sprite = addQuadrantSprite(scene);
    Texture2D* texture = sprite->getTexture();
    std::vector<unsigned char> block(2 * 1 * 4, 0);  // two green pixels
    // Sets green and alpha of each pixel and leaves red and blue at zero.
    for (size_t i = 0; i < block.size(); i += 4) block[i + 1] = block[i + 3] = 255;
    // Columns 3 and 4 would be needed, but the last one is 3. The next call starts at row 4, one
    // past the end. Both must be refused before anything is written, which the untouched quadrants
    // below confirm.
    EXPECT_FALSE(texture->updateWithData(block.data(), 3, 0, 2, 1)) << "past the right edge";
    EXPECT_FALSE(texture->updateWithData(block.data(), 0, 4, 2, 1)) << "below the last row";
    ASSERT_TRUE(texture->updateWithData(block.data(), 2, 3, 2, 1));  // the bottom row's right half
    step();
    EXPECT_TRUE(rgbNear(pixel(40, 40), kRed));
    EXPECT_TRUE(rgbNear(pixel(56, 40), kGreen));
    EXPECT_TRUE(rgbNear(pixel(40, 20), kBlue));
    EXPECT_TRUE(rgbNear(pixel(56, 20), kGreen)) << "the written block";
    EXPECT_TRUE(rgbNear(pixel(56, 28), kWhite)) << "the row above it";

    GLuint name = texture->getName();
    glDeleteTextures(1, &name);
    GL::invalidateStateCache();
    // Only the texture was deleted here, so the programs need no reload. The rebuilt texture must
    // come from pixels that include the written block, not just from those it was created with.
    VolatileTextureMgr::reloadAllTextures();
    step();
    EXPECT_TRUE(rgbNear(pixel(56, 20), kGreen)) << "kept by the rebuilt texture";
    EXPECT_TRUE(rgbNear(pixel(56, 28), kWhite));
    EXPECT_TRUE(rgbNear(pixel(40, 20), kBlue));
}

// An opaque picture is drawn without blending and lays down exactly the pixels it lays down
// blended: the same picture known to be opaque and not known to be (its one transparent pixel
// painted over after it was made) give the same frame over a busy background, whatever the
// sprite's tint, scale, rotation or flip. A sprite made see-through, or with a blend function of
// its own, blends as before.
TEST_F(OffscreenTest, AnOpaquePictureDrawsTheSameWithoutBlending) {
    constexpr int kSide = 8;
    std::vector<unsigned char> px(kSide * kSide * 4);
    for (int i = 0; i < kSide * kSide; ++i) {
        // Every texel gets its own colour, with red rising by 4 up to 252, so a shifted, mirrored
        // or wrongly sampled picture cannot match by chance. Alpha is 255 throughout.
        px[static_cast<size_t>(i) * 4] = static_cast<unsigned char>(i * 4);
        px[static_cast<size_t>(i) * 4 + 1] = static_cast<unsigned char>(255 - i * 3);
        px[static_cast<size_t>(i) * 4 + 2] = static_cast<unsigned char>((i * 37) % 256);
        px[static_cast<size_t>(i) * 4 + 3] = 255;
    }
    // The two ways a texture gets its pixels: raw straight-alpha data, or an Image marked as
    // premultiplied. With every alpha at 255 both hold the same bytes, but their sprites use
    // different blend functions.
    struct Picture {
        const char* what;
        std::function<Texture2D*(const std::vector<unsigned char>&)> make;
    };
    const Picture kinds[] = {
        {"straight alpha",
         [](const std::vector<unsigned char>& rgba) {
             auto* t = new Texture2D();
             t->initWithData(rgba.data(), static_cast<ssize_t>(rgba.size()), Texture2D::PixelFormat::RGBA8888, kSide,
                             kSide, Size(kSide, kSide));
             t->autorelease();
             return t;
         }},
        {"premultiplied",
         [](const std::vector<unsigned char>& rgba) {
             auto* image = new Image();
             image->initWithRawData(rgba.data(), static_cast<ssize_t>(rgba.size()), kSide, kSide, 8, true);
             auto* t = new Texture2D();
             t->initWithImage(image);
             // The texture has taken what it needs from the image during the call above, so the
             // image can go.
             image->release();
             t->autorelease();
             return t;
         }},
    };
    struct Look {
        const char* what;
        Color3B tint;
        GLubyte opacity;
        float scale, rotation;
        bool flipX;
        bool ownBlend;  // an additive blend function set on the sprite
        // Whether the opaque picture is expected to be drawn with blending off. Full opacity and
        // the default blend function are both required.
        bool unblended;
    };
    const Look looks[] = {
        {"as it is", Color3B::WHITE, 255, 4.0f, 0.0f, false, false, true},
        {"tinted, scaled, turned and flipped", Color3B(200, 120, 60), 255, 5.3f, 27.0f, true, false, true},
        {"see-through", Color3B::WHITE, 200, 4.0f, 10.0f, false, false, false},
        {"an additive blend", Color3B::WHITE, 255, 4.0f, 0.0f, false, true, false},
    };
    auto* ground = LayerColor::create(Color4B(40, 80, 120, 255));
    scene->addChild(ground);
    // A half-transparent red square over x and y 10..50. The tested sprite at scale 4 spans about
    // x 25..57, so it lies across the square's edge and over two different backgrounds.
    Sprite* under = Sprite::createWithTexture(curiola::test::makeSolidTexture(Color4B(255, 0, 0, 128)));
    under->setScale(20.0f);
    under->setPosition(30, 30);
    scene->addChild(under);
    step();
    // Draws one frame with a new sprite in the given look and returns all its pixels. The sprite
    // is the last node of the scene, so the GL blend state after the frame is the one it was drawn
    // with. It is removed again, which leaves the background alone for the next call.
    auto frameWith = [&](Texture2D* texture, const Look& look) {
        Sprite* sprite = Sprite::createWithTexture(texture);
        sprite->setColor(look.tint);
        sprite->setOpacity(look.opacity);
        sprite->setScale(look.scale);
        sprite->setRotation(look.rotation);
        sprite->setFlippedX(look.flipX);
        if (look.ownBlend) sprite->setBlendFunc(BlendFunc::ADDITIVE);
        sprite->setPosition(41.3f, 29.6f);
        scene->addChild(sprite);
        step();
        std::vector<unsigned char> frame;
        EXPECT_TRUE(utils::readFramebuffer(0, 0, kWidth, kHeight, &frame));
        sprite->removeFromParent();
        return frame;
    };
    for (const Picture& kind : kinds) {
        Texture2D* opaque = kind.make(px);
        std::vector<unsigned char> holed = px;
        // Makes the first pixel's alpha 0, so the texture is not classed as opaque when it is
        // created.
        holed[3] = 0;
        Texture2D* unknown = kind.make(holed);
        opaque->retain();  // past the frames that drain the autorelease pool
        unknown->retain();
        // Paints the true first pixel back. The two textures now have equal pixels, yet this one
        // is still not known to be opaque, because writing a block does not raise the flag again.
        ASSERT_TRUE(unknown->updateWithData(px.data(), 0, 0, 1, 1));
        EXPECT_TRUE(opaque->isOpaque());
        EXPECT_FALSE(unknown->isOpaque());
        for (const Look& look : looks) {
            SCOPED_TRACE(std::string(kind.what) + ", " + look.what);
            const std::vector<unsigned char> blended = frameWith(unknown, look);
            EXPECT_TRUE(glIsEnabled(GL_BLEND)) << "a picture not known to be opaque blends";
            const std::vector<unsigned char> drawn = frameWith(opaque, look);
            // Reads the state left by the frame just drawn, so it has to stay directly after the
            // opaque draw. The check above belongs to the other frame in the same way.
            EXPECT_EQ(glIsEnabled(GL_BLEND) == GL_FALSE, look.unblended);
            EXPECT_TRUE(drawn == blended) << "the frames differ";
        }
        opaque->release();
        unknown->release();
    }
}

// The second command is added first, so the log {2, 1} shows the order of arrival. Each one runs
// inside addCommand() and is not queued, so render() finds nothing to run again.
TEST_F(OffscreenTest, ImmediateModeDrawsEachCommandAsItArrives) {
    Renderer* renderer = director->getRenderer();
    std::vector<int> ran;
    CustomCommand first, second;
    first.func = [&] { ran.push_back(1); };
    second.func = [&] { ran.push_back(2); };
    renderer->pushImmediateMode();
    renderer->addCommand(&second);
    EXPECT_EQ(ran, std::vector<int>{2});
    renderer->addCommand(&first);
    renderer->popImmediateMode();
    EXPECT_EQ(ran, (std::vector<int>{2, 1}));
    renderer->render();  // nothing queued: no-op
    EXPECT_EQ(ran.size(), 2u);
}

// Runs with a plain Renderer and no GL context. Custom commands still run, sorted by global z.
// `late` and `same` tie at 2 and keep the order in which they were added, while `early` goes first
// although it was added third.
TEST(RendererWithoutGL, RunsCustomCommandsInGlobalOrderAndSkipsGL) {
    ASSERT_FALSE(GL::isContextCurrent());
    Renderer renderer;
    std::vector<std::string> order;
    CustomCommand late, early, same;
    late.init(2.0f);
    late.func = [&] { order.push_back("late"); };
    early.init(-1.0f);
    early.func = [&] { order.push_back("early"); };
    same.init(2.0f);
    same.func = [&] { order.push_back("same"); };
    V3F_C4B_T2F_Quad quad{};
    QuadCommand quadCommand;
    // The quad command sits between the others at global z 0. Without a context it is passed over,
    // and the batch count stays 0.
    quadCommand.init(0.0f, GLuint(0), nullptr, BlendFunc::ALPHA_PREMULTIPLIED, &quad, 1, Mat4::IDENTITY, 0);
    renderer.addCommand(&late);
    renderer.addCommand(&quadCommand);
    renderer.addCommand(&early);
    renderer.addCommand(&same);
    renderer.render();
    EXPECT_EQ(order, (std::vector<std::string>{"early", "late", "same"}));
    EXPECT_EQ(renderer.getDrawnBatches(), 0u);
}

TEST_F(OffscreenTest, BrokenShaderGivesNullWithTheCompilerLog) {
    std::vector<std::string> lines;
    // The sink refers to a local vector, so it must be taken off again before the test returns.
    // Until then the checks are EXPECT, which carries on after a failure, and the first ASSERT
    // comes only after the reset.
    setLogSink([&](const std::string& line) { lines.push_back(line); });
    GLProgram* broken = GLProgram::createWithByteArrays("void main() { gl_Position = nope; }",
                                                        "void main() { gl_FragColor = vec4(1.0); }");
    EXPECT_EQ(broken, nullptr);
    // A sprite without a usable program draws nothing and does not disturb the others.
    Sprite* sprite = addQuadrantSprite(scene);
    // The sprite would show red at (40, 40) if it were drawn. The small white one added after it
    // proves that the rest of the frame still goes out.
    sprite->setGLProgram(nullptr);
    Sprite* other = Sprite::create();
    other->setTextureRect(Rect(0, 0, 4, 4));
    other->setPosition(5, 5);
    scene->addChild(other);
    step();
    setLogSink(nullptr);
    // Exactly one line: the compile failure is logged once, and drawing a sprite without a program
    // adds nothing.
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("failed to compile vertex shader"), std::string::npos) << lines[0];
    EXPECT_TRUE(rgbNear(pixel(40, 40), kBlack));
    EXPECT_TRUE(rgbNear(pixel(5, 5), kWhite));
}

// A width of 0 is refused even though the height is valid, and the refusal is reported in a single
// log line.
TEST(OffscreenView, InvalidSizeGivesNullWithALogLine) {
    std::vector<std::string> lines;
    setLogSink([&](const std::string& line) { lines.push_back(line); });
    EXPECT_EQ(GLViewOffscreen::create("bad", Size(0, 10)), nullptr);
    setLogSink(nullptr);
    EXPECT_EQ(lines.size(), 1u);
}

TEST(OffscreenLateContext, TextureMadeBeforeAnyContextDrawsOnceThereIsOne) {
    Director* director = Director::getInstance();
    // Drops any view left by earlier tests, so that the texture is really made without a context,
    // as the next line confirms.
    director->reset();
    ASSERT_FALSE(GL::isContextCurrent());
    Texture2D* texture = curiola::test::makeQuadrantTexture();
    // Keeps the texture alive until a sprite holds it, and until its name has been checked at the
    // end.
    texture->retain();
    // No GL object exists yet, so the name is 0. The texture has to keep its pixels until the
    // first draw can upload them, after which the name is no longer 0.
    EXPECT_EQ(texture->getName(), 0u);

    GLViewOffscreen* view = GLViewOffscreen::create("late", Size(96, 64));
    ASSERT_NE(view, nullptr);
    view->setDesignResolutionSize(96, 64, ResolutionPolicy::EXACT_FIT);
    director->setOpenGLView(view);
    Scene* scene = Scene::create();
    director->runWithScene(scene);
    Sprite* sprite = Sprite::createWithTexture(texture);
    sprite->setScale(8.0f);
    sprite->setPosition(48, 32);
    scene->addChild(sprite);
    director->mainLoop();
    std::vector<unsigned char> px;
    // The same points as in the fixture tests: top-left must be red and bottom-right white, so the
    // late upload also keeps the orientation.
    ASSERT_TRUE(utils::readFramebuffer(40, 40, 1, 1, &px));
    EXPECT_TRUE(rgbNear(Color4B(px[0], px[1], px[2], 255), kRed));
    ASSERT_TRUE(utils::readFramebuffer(56, 24, 1, 1, &px));
    EXPECT_TRUE(rgbNear(Color4B(px[0], px[1], px[2], 255), kWhite));
    EXPECT_NE(texture->getName(), 0u);
    texture->release();
    // Leaves no view or scene behind, so later tests that expect no current context still find
    // none.
    director->reset();
}

// A sprite made from a file decodes its picture the first time it can be seen: one placed outside
// the view keeps its texture undecoded (and draws nothing) until it moves in, then shows its pixels
// like any other. A file whose chunk list is whole but whose pixel data is damaged passes the
// header check, then logs once at its first draw and draws nothing.
TEST_F(OffscreenTest, FilePicturesDecodeWhenFirstSeen) {
    // A temporary directory gives the pictures paths of their own in the texture cache, where file
    // textures are kept by path.
    const std::string dir = curiola::test::makeTempDir("deferred");
    std::vector<unsigned char> red(8 * 8 * 4), blue(8 * 8 * 4);
    for (size_t i = 0; i < red.size(); i += 4) {
        red[i] = 255, red[i + 1] = 0, red[i + 2] = 0, red[i + 3] = 255;
        blue[i] = 0, blue[i + 1] = 0, blue[i + 2] = 255, blue[i + 3] = 128;
    }
    ASSERT_TRUE(curiola::test::writePng(dir + "/red.png", red, 8, 8));
    ASSERT_TRUE(curiola::test::writePng(dir + "/blue.png", blue, 8, 8));

    Sprite* seen = Sprite::create(dir + "/red.png");
    Sprite* away = Sprite::create(dir + "/blue.png");
    ASSERT_TRUE(seen && away);
    EXPECT_TRUE(away->getTexture()->hasPremultipliedAlpha()) << "known from the header, before decoding";
    EXPECT_EQ(away->getTexture()->getPixelsWide(), 8);
    seen->setPosition(20, 32);
    away->setPosition(500, 32);  // far right of the 96-point view
    scene->addChild(seen);
    scene->addChild(away);
    step();
    // One frame is enough to decode the visible picture, while the one at x = 500 has been visited
    // but not decoded.
    EXPECT_FALSE(seen->getTexture()->isDeferred());
    EXPECT_TRUE(away->getTexture()->isDeferred());
    EXPECT_TRUE(rgbNear(pixel(20, 32), kRed));

    away->setPosition(70, 32);
    step();
    EXPECT_FALSE(away->getTexture()->isDeferred());
    // Half-transparent blue over the black clear colour, premultiplied.
    EXPECT_TRUE(rgbNear(pixel(70, 32), Color3B(0, 0, 128)));

    // Damage the compressed pixels but keep every chunk's length: the header check passes.
    std::vector<char> bytes;
    {
        std::ifstream in(dir + "/red.png", std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    const std::string idat = "IDAT";
    // Finds the chunk's type name. Its length field comes before the name and the data right after
    // it, so writing from at + 4 spoils only the first 8 data bytes and leaves the length as it
    // was.
    const auto at = std::search(bytes.begin(), bytes.end(), idat.begin(), idat.end());
    ASSERT_NE(at, bytes.end());
    for (auto p = at + 4; p < at + 12 && p < bytes.end(); ++p) *p = static_cast<char>(0xff);
    // The stream is a temporary that closes at the end of this statement, so the whole file is on
    // disk before the sprite below opens it.
    std::ofstream(dir + "/damaged.png", std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    std::vector<std::string> lines;
    setLogSink([&](const std::string& line) { lines.push_back(line); });
    Sprite* damaged = Sprite::create(dir + "/damaged.png");
    // Making the sprite succeeds because only the header has been looked at so far. The damage
    // shows up at the first draw.
    ASSERT_NE(damaged, nullptr);
    damaged->setPosition(48, 10);
    scene->addChild(damaged);
    // The second frame makes sure a failed decode is not tried and logged again: there must still
    // be just one line.
    step(2);
    setLogSink(nullptr);
    EXPECT_EQ(lines.size(), 1u);
    // After the failure the texture gives up the size it had read from the header and reports 0.
    EXPECT_EQ(damaged->getTexture()->getPixelsWide(), 0);
    EXPECT_TRUE(rgbNear(pixel(48, 10), kBlack));
    // Empties the cache so that the pictures of this test do not stay in memory for the ones that
    // follow.
    TextureCache::getInstance()->removeAllTextures();
}

// Pictures with white vertices are drawn with the texture-only program: the same pixels as texture
// × vertex colour, filtered or not, opaque or half transparent; a tinted or faded one keeps the
// colour program.
TEST_F(OffscreenTest, UntintedPicturesDrawTheSamePixelsWithTheTextureOnlyProgram) {
    // Tinted and faded, so it needs the colour program in both frames. The two sprites added later
    // keep white vertices and may switch, which puts both kinds into one picture.
    Sprite* tinted = addQuadrantSprite(scene);
    tinted->setColor(Color3B(200, 120, 40));
    tinted->setOpacity(200);
    tinted->setPosition(20.3f, 20.6f);
    Texture2D* filtered = curiola::test::makeQuadrantTexture();
    filtered->setAntiAliasTexParameters();
    Sprite* smooth = Sprite::createWithTexture(filtered);
    // Fractional scales and positions make the filter blend between texels and put edges inside
    // pixels, where a difference in the arithmetic would show first.
    smooth->setScale(7.3f);
    smooth->setPosition(50.4f, 30.7f);
    scene->addChild(smooth);
    Texture2D* glass = curiola::test::makeSolidTexture(Color4B(60, 90, 30, 130), 3, 3);
    // No colour value exceeds the alpha of 130, as premultiplied pixels require.
    glass->setPremultipliedAlpha(true);
    Sprite* over = Sprite::createWithTexture(glass);
    over->setScale(9.0f);
    over->setPosition(62.2f, 36.5f);
    scene->addChild(over);

    Renderer* renderer = director->getRenderer();
    GLProgramCache* programs = GLProgramCache::getInstance();
    // Redraws the same scene with the switch on or off and notes the program that is current
    // afterwards. That is the one used by the last sprite drawn, `over`, which is untinted.
    auto frame = [&](bool untinted, GLint* lastProgram) {
        renderer->setUntintedProgram(untinted);
        std::vector<unsigned char> px = redrawnFrame();
        glGetIntegerv(GL_CURRENT_PROGRAM, lastProgram);
        return px;
    };
    GLint withColour = 0, textureOnly = 0;
    const auto reference = frame(false, &withColour);
    const auto drawn = frame(true, &textureOnly);
    // The renderer outlives this block, so the switch is left on whatever the order of the two
    // frames above.
    renderer->setUntintedProgram(true);
    // With the switch off even white sprites use the colour program, so the reference frame really
    // is texture × vertex colour.
    EXPECT_EQ(static_cast<GLuint>(withColour),
              programs->getGLProgram(GLProgram::SHADER_NAME_POSITION_TEXTURE_COLOR_NO_MVP)->getProgram());
    EXPECT_EQ(static_cast<GLuint>(textureOnly), programs->getGLProgram(GLProgram::SHADER_NAME_POSITION_TEXTURE)->getProgram())
        << "the last picture is untinted";
    EXPECT_TRUE(reference == drawn) << "the texture-only program changed pixels";
}

// A filtered picture laid one texel to a pixel is sampled nearest: at a whole-pixel place it draws
// the pixels filtering gives, and between pixels the texels as they are at the nearest whole pixel
// (never a blend of two). A picture scaled or turned keeps its filtering.
TEST_F(OffscreenTest, TexelsLaidOneToAPixelAreSampledNearest) {
    // Both sides are even, so a picture centred on a whole pixel also has its edges on whole
    // pixels: at x = 40 it spans 30..50. An odd side would put every texel half a pixel off.
    Texture2D* texture = curiola::test::makePicture(20, 14, [](int, int) { return 255; });
    texture->setAntiAliasTexParameters();
    Sprite* picture = Sprite::createWithTexture(texture);
    scene->addChild(picture);
    Renderer* renderer = director->getRenderer();
    // Places the one picture, draws a frame with the nearest-sampling switch as given and reports
    // how many batches used it. Position, scale and rotation are all set each time, so calls do
    // not affect each other.
    auto frame = [&](Vec2 at, float scale, float rotation, bool nearest, size_t* nearestBatches) {
        picture->setPosition(at);
        picture->setScale(scale);
        picture->setRotation(rotation);
        renderer->setNearestWhenTexelExact(nearest);
        std::vector<unsigned char> px = redrawnFrame();
        *nearestBatches = renderer->getNearestBatches();
        return px;
    };
    struct Case {
        const char* what;
        Vec2 at;
        float scale, rotation;
        bool sampledNearest;
        // For a picture between pixels this is the position rounded per axis: (40.7, 29.7) becomes
        // (41, 30). Scaled and turned pictures are compared at their own place, since the switch
        // must not change them.
        Vec2 sameAsFilteredAt;  // the place where filtering draws the same pixels
    };
    const Case cases[] = {
        {"at a whole pixel", Vec2(40, 30), 1.0f, 0.0f, true, Vec2(40, 30)},
        {"0.3 past a whole pixel", Vec2(40.3f, 30.3f), 1.0f, 0.0f, true, Vec2(40, 30)},
        {"0.7 past a whole pixel", Vec2(40.7f, 29.7f), 1.0f, 0.0f, true, Vec2(41, 30)},
        {"scaled", Vec2(40, 30), 1.5f, 0.0f, false, Vec2(40, 30)},
        {"turned", Vec2(40, 30), 1.0f, 30.0f, false, Vec2(40, 30)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        size_t nearestBatches = 0, none = 0;
        const auto drawn = frame(c.at, c.scale, c.rotation, true, &nearestBatches);
        // The reference is drawn with the switch off, so it must count no nearest batches at all.
        const auto filtered = frame(c.sameAsFilteredAt, c.scale, c.rotation, false, &none);
        EXPECT_EQ(nearestBatches, c.sampledNearest ? 1u : 0u);
        EXPECT_EQ(none, 0u);
        EXPECT_TRUE(drawn == filtered) << "the picture is not the one filtering draws at the nearest whole pixel";
    }
    renderer->setNearestWhenTexelExact(true);
    // Nearest sampling is applied while drawing and is not written into the texture's own
    // parameters, so the same texture is still filtered when it is later scaled or turned.
    EXPECT_EQ(texture->getTexParams().minFilter, static_cast<GLuint>(GL_LINEAR)) << "the texture keeps its own filtering";
}
