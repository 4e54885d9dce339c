#include "LooksWatch.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <fstream>
#include <cstdio>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <sstream>
#include <unordered_map>
#include <unordered_set>

#include "2d/DrawNode.h"
#include "2d/LayerColor.h"
#include "2d/Node.h"
#include "2d/Scene.h"
#include "2d/Sprite.h"
#include "HeadlessHarness.h"
#include "PictureRecords.h"
#include "TestEnv.h"
#include "base/Director.h"
#include "data/CSJsonDictionary.h"
#include "dom/DomUtils.h"
#include "platform/FileUtils.h"
#include "platform/Image.h"
#include "renderer/Texture2D.h"
#include "renderer/TextureCache.h"
#include "services/Navigator.h"

namespace curiola::games {

namespace {

using cocos2d::Node;
using cocos2d::Sprite;
using cocos2d::Vec2;
using QvApp::Services::CSJsonDictionary;

// The tint rule looks every few frames: a tint lasts, a frame does not.
constexpr int kFramesBetweenLooks = 6;
// A picture this faded is leaving (or hidden): it is not looked at.
constexpr int kLeastOpacityLookedAt = 64;
// Colours within this of white count as white; every channel at most this is black (a shadow).
constexpr int kWhiteSlack = 3;
constexpr int kBlackAtMost = 8;
// A grey at least this light only dims a picture a little (a piece shown as done), keeping its hues.
constexpr int kLightestDim = 0xb4;
// A picture with colours of its own: more than kColouredShare of its visible texels are coloured
// (chroma above kOwnChroma, brightest channel from kOwnValue: no blend of white and the dark outline
// ink is). Below it, the picture is white or grey throughout, with a dark outline perhaps (drawn
// to be coloured).
constexpr int kOwnChroma = 40;
constexpr int kOwnValue = 130;
constexpr double kColouredShare = 0.02;
// Drawn over a picture's middle, a see-through cover tints it when it lets the picture through
// (alpha from kTintAlphaLow to kTintAlphaHigh) and is coloured (chroma at least kTintChroma after
// its node's colour, and not dark: a shadow shades). More opaque, it hides the picture there
// rather than tinting it.
constexpr float kTintAlphaLow = 0.12f;
constexpr float kTintAlphaHigh = 0.9f;
constexpr int kTintChroma = 40;
// The middle of a picture: its centre and four points around it, a fifth of its size away on the
// diagonals; a cover tints the middle when it tints all of them but one (a line or an edge passing
// the centre tints three at most).
constexpr int kMiddlePointsTinted = 4;
// The digits of an activity's score board count points: a child reads them, names no picture.
const char* const kScoreDigits = "scoreDiv";

// ---- which page is playing

std::string page() {
    const std::string uri = QvApp::Services::Navigator::getCurrentUri();
    return uri.empty() ? std::string("(the home page)") : uri;
}

// ---- rule 1: every file a game asks for exists

std::mutex& missingMutex() {
    static std::mutex m;
    return m;
}
// The names looked up in vain since the running test started (told by FileUtils on any thread; read
// on the main one). Recorded from the program's start, so a session's own start-up, which runs
// before its watch is installed, is watched too.
std::vector<std::string>& missedNames() {
    static std::vector<std::string> names;
    return names;
}
std::vector<std::string>& onPurposeParts() {
    static std::vector<std::string> parts;
    return parts;
}

class ForgetMissesOfEarlierTests : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo&) override {
        std::lock_guard<std::mutex> lock(missingMutex());
        missedNames().clear();
    }
};

[[maybe_unused]] const bool kRecordingMisses = [] {
    cocos2d::FileUtils::setMissingFileWatcher([](const std::string& name) {
        std::lock_guard<std::mutex> lock(missingMutex());
        missedNames().push_back(name);
    });
    ::testing::UnitTest::GetInstance()->listeners().Append(new ForgetMissesOfEarlierTests);
    return true;
}();

// ---- rule 2: the pictures a child names, in their own colours

std::string hex(const cocos2d::Color3B& c) {
    char text[8];
    std::snprintf(text, sizeof text, "%02x%02x%02x", c.r, c.g, c.b);
    return text;
}

int chroma(int r, int g, int b) { return std::max({r, g, b}) - std::min({r, g, b}); }

bool isWhite(const cocos2d::Color3B& c) {
    return c.r >= 255 - kWhiteSlack && c.g >= 255 - kWhiteSlack && c.b >= 255 - kWhiteSlack;
}
bool isBlack(const cocos2d::Color3B& c) { return c.r <= kBlackAtMost && c.g <= kBlackAtMost && c.b <= kBlackAtMost; }
bool isLightGrey(const cocos2d::Color3B& c) { return chroma(c.r, c.g, c.b) <= 2 * kWhiteSlack && std::min({c.r, c.g, c.b}) >= kLightestDim; }

// A picture file's pixels, decoded once per process (only the few drawn over a named picture's
// middle with some transparency there are decoded).
class Pixels {
public:
    static const cocos2d::Image* of(const std::string& fullPath) {
        static std::unordered_map<std::string, std::unique_ptr<cocos2d::Image, void (*)(cocos2d::Image*)>> cache;
        auto it = cache.find(fullPath);
        if (it != cache.end()) return it->second.get();
        cocos2d::Image* image = nullptr;
        if (!fullPath.empty() && fullPath[0] == '/' && cocos2d::FileUtils::getInstance()->isFileExist(fullPath)) {
            image = new cocos2d::Image();
            if (!image->initWithImageFile(fullPath)) {
                image->release();
                image = nullptr;
            }
        }
        auto inserted = cache.emplace(fullPath, std::unique_ptr<cocos2d::Image, void (*)(cocos2d::Image*)>(
                                                     image, [](cocos2d::Image* i) {
                                                         if (i) i->release();
                                                     }));
        return inserted.first->second.get();
    }

    // The straight (not premultiplied) texel at column x, row y (row 0 the picture's top).
    static cocos2d::Color4B at(const cocos2d::Image* image, int x, int y) {
        x = std::clamp(x, 0, image->getWidth() - 1);
        y = std::clamp(y, 0, image->getHeight() - 1);
        const int bpp = image->getBytesPerPixel();
        const unsigned char* p = image->getData() + (static_cast<size_t>(y) * image->getWidth() + x) * bpp;
        if (bpp == 3) return cocos2d::Color4B(p[0], p[1], p[2], 255);
        if (!image->isPremultipliedAlpha() || p[3] == 0 || p[3] == 255) return cocos2d::Color4B(p[0], p[1], p[2], p[3]);
        auto straight = [&](unsigned char c) { return static_cast<uint8_t>(std::min(255, c * 255 / p[3])); };
        return cocos2d::Color4B(straight(p[0]), straight(p[1]), straight(p[2]), p[3]);
    }

    // Whether the picture has colours of its own (see kColouredShare).
    static bool coloured(const cocos2d::Image* image) {
        long visible = 0, colouredTexels = 0;
        for (int y = 0; y < image->getHeight(); y += 2)
            for (int x = 0; x < image->getWidth(); x += 2) {
                const cocos2d::Color4B c = at(image, x, y);
                if (c.a < 128) continue;
                ++visible;
                if (chroma(c.r, c.g, c.b) > kOwnChroma && std::max({c.r, c.g, c.b}) >= kOwnValue) ++colouredTexels;
            }
        return visible > 0 && colouredTexels > kColouredShare * visible;
    }
};

// The catalogue's pictures whose names the child hears or reads, by path under the class folder.
class NamedPictures {
public:
    static NamedPictures& get() {
        static NamedPictures pictures;
        return pictures;
    }

    // The named picture a texture shows ("" when none), with whether the picture has colours of
    // its own; answered once per texture file.
    struct Picture {
        std::string path;  // as the catalogue names it
        bool coloured = true;
        // Named by the catalogue; else a picture the child knows by its look, a character or a
        // thing with a front (its facing recorded by the content build), held to its own colours
        // too (a penguin dyed lime is no penguin).
        bool byName = true;
    };
    const Picture* of(const cocos2d::Texture2D* texture) {
        if (!texture || texture->getPath().empty()) return nullptr;
        const std::string& full = texture->getPath();
        auto known = _byFile.find(full);
        if (known == _byFile.end()) known = _byFile.emplace(full, lookUp(full)).first;
        return known->second.path.empty() ? nullptr : &known->second;
    }

private:
    NamedPictures() {
        auto* files = cocos2d::FileUtils::getInstance();
        auto readJson = [&](const char* path, CSJsonDictionary& into) {
            const std::string full = files->fullPathForFilename(path);
            return !full.empty() && into.initWithDescription(files->getStringFromFile(full));
        };
        CSJsonDictionary catalogue, texts, audio;
        if (!readJson("json/realworld/objects.json", catalogue)) return;
        std::unique_ptr<CSJsonDictionary> textTable, audioTable, objects(catalogue.getSubDictionary("objects"));
        if (readJson("json/texts/en.json", texts)) textTable.reset(texts.getSubDictionary("texts"));
        if (readJson("json/audio/audio_map.json", audio)) audioTable.reset(audio.getSubDictionary("audio"));
        if (!objects) return;
        objects->forEachMember([&](const std::string&, const CSJsonDictionary& object) {
            const std::string image = object.getItemStringValue("imagePath");
            if (image.empty() || image.find("://") != std::string::npos) return;  // composed, not a file
            const std::string audioId = object.getItemStringValue("audioId");
            const std::string name = object.getItemStringValue("name");
            const bool spoken = audioTable && !audioId.empty() && audioTable->isKeyValidate(audioId);
            // A name is written as a text id, or as the plain word itself ("apple").
            const bool plainWord = !name.empty() && std::all_of(name.begin(), name.end(), [](char c) {
                return (c >= 'a' && c <= 'z') || c == ' ';
            });
            const bool written = plainWord || (textTable && !name.empty() && textTable->isKeyValidate(name));
            if (spoken || written) _named.insert(image);
        });
        for (const auto& [path, record] : pictureRecords())
            if (!record.facing.empty() && record.facing != "none") _fronted.insert(path);
    }

    Picture lookUp(const std::string& full) const {
        auto* files = cocos2d::FileUtils::getInstance();
        Picture picture;
        std::string relative;
        for (const std::string& root : files->getSearchPaths())
            if (full.size() > root.size() && full.compare(0, root.size(), root) == 0 &&
                (relative.empty() || full.size() - root.size() < relative.size()))
                relative = full.substr(root.size());
        if (relative.empty() || (!_named.count(relative) && !_fronted.count(relative))) return picture;
        picture.path = relative;
        picture.byName = _named.count(relative) > 0;
        if (const cocos2d::Image* image = Pixels::of(full)) picture.coloured = Pixels::coloured(image);
        return picture;
    }

    std::unordered_set<std::string> _named;
    std::unordered_set<std::string> _fronted;  // pictures with a front, by path under the class folder
    std::unordered_map<std::string, Picture> _byFile;
};

bool visibleChain(const Node* node) {
    for (const Node* n = node; n; n = n->getParent())
        if (!n->isVisible()) return false;
    return true;
}

bool within(const Node* node, const std::string& selector) {
    for (const Node* n = node; n; n = n->getParent())
        if (QvApp::Common::DomUtils::getSelector(n) == selector) return true;
    return false;
}

// A node that puts pixels on the screen, as it lies on the screen now.
struct Drawn {
    Node* node = nullptr;
    Sprite* sprite = nullptr;           // null for a layer or drawn shapes
    cocos2d::DrawNode* shapes = nullptr;  // drawn shapes (dots, lines, polygons)
    cocos2d::Mat4 toNode;                 // and the world-to-node transform for them
    const NamedPictures::Picture* named = nullptr;
    Vec2 bl, br, tl;                    // a sprite's quad corners in world points (a layer's box)
    cocos2d::Tex2F tbl, tbr, ttl, ttr;  // and its texture coordinates there
    cocos2d::Rect box;                  // what it covers, in world points
};

Drawn drawnNode(Node* node, NamedPictures& named) {
    Drawn d;
    d.node = node;
    if (auto* layer = dynamic_cast<cocos2d::LayerColor*>(node)) {
        d.box = QvApp::Common::DomUtils::getWorldBoundingBox(layer);
        return d;
    }
    if (auto* shapes = dynamic_cast<cocos2d::DrawNode*>(node)) {
        d.shapes = shapes;
        const cocos2d::Mat4 toWorld = shapes->getNodeToWorldTransform();
        d.toNode = toWorld.getInversed();
        bool any = false;
        float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        shapes->forEachTriangle([&](const auto& a, const auto& b, const auto& c) {
            for (const cocos2d::V3F_C4B_T2F* v : {&a, &b, &c}) {
                const cocos2d::Vec3 w = toWorld.transformPoint(v->vertices);
                x0 = any ? std::min(x0, w.x) : w.x, x1 = any ? std::max(x1, w.x) : w.x;
                y0 = any ? std::min(y0, w.y) : w.y, y1 = any ? std::max(y1, w.y) : w.y;
                any = true;
            }
        });
        d.box = cocos2d::Rect(x0, y0, x1 - x0, y1 - y0);
        return d;
    }
    d.sprite = static_cast<Sprite*>(node);
    d.named = named.of(d.sprite->getTexture());
    const cocos2d::V3F_C4B_T2F_Quad& q = d.sprite->getQuad();
    const cocos2d::Mat4 toWorld = d.sprite->getNodeToWorldTransform();
    auto world = [&](const cocos2d::Vec3& v) {
        const cocos2d::Vec3 out = toWorld.transformPoint(v);
        return Vec2(out.x, out.y);
    };
    d.bl = world(q.bl.vertices);
    d.br = world(q.br.vertices);
    d.tl = world(q.tl.vertices);
    d.tbl = q.bl.texCoords;
    d.tbr = q.br.texCoords;
    d.ttl = q.tl.texCoords;
    d.ttr = q.tr.texCoords;
    const Vec2 tr = d.br + d.tl - d.bl;
    const float x0 = std::min({d.bl.x, d.br.x, d.tl.x, tr.x}), x1 = std::max({d.bl.x, d.br.x, d.tl.x, tr.x});
    const float y0 = std::min({d.bl.y, d.br.y, d.tl.y, tr.y}), y1 = std::max({d.bl.y, d.br.y, d.tl.y, tr.y});
    d.box = cocos2d::Rect(x0, y0, x1 - x0, y1 - y0);
    return d;
}

// Every node under the root that draws (sprites, colour layers and drawn shapes), in the order it
// is drawn: by global z, then as the tree is visited (children below 0, the node, the other
// children). Drawn shapes draw whatever their node's opacity.
std::vector<Drawn> drawnInOrder(Node* root) {
    std::vector<std::pair<float, Node*>> drawn;
    std::function<void(Node*)> visit = [&](Node* node) {
        if (!node->isVisible()) return;
        node->sortAllChildren();
        const auto& children = node->getChildren();
        size_t i = 0;
        for (; i < children.size() && children[i]->getLocalZOrder() < 0; ++i) visit(children[i]);
        if ((node->getDisplayedOpacity() > 0 && (dynamic_cast<Sprite*>(node) || dynamic_cast<cocos2d::LayerColor*>(node))) ||
            (dynamic_cast<cocos2d::DrawNode*>(node) && static_cast<cocos2d::DrawNode*>(node)->getTriangleCount() > 0))
            drawn.emplace_back(node->getGlobalZOrder(), node);
        for (; i < children.size(); ++i) visit(children[i]);
    };
    visit(root);
    std::stable_sort(drawn.begin(), drawn.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    auto& named = NamedPictures::get();
    std::vector<Drawn> order;
    order.reserve(drawn.size());
    for (const auto& d : drawn) order.push_back(drawnNode(d.second, named));
    return order;
}

// A point of a sprite's quad: s along its bottom edge, t up its left edge, 0..1 each.
Vec2 quadPoint(const Drawn& d, float s, float t) { return d.bl + (d.br - d.bl) * s + (d.tl - d.bl) * t; }

// The middle of a sprite: its centre first, then four points around it on the diagonals; false
// when it is scaled to (nearly) nothing.
bool middleOf(const Drawn& d, std::vector<Vec2>* points) {
    const Vec2 e1 = d.br - d.bl, e2 = d.tl - d.bl;
    if (std::abs(e1.x * e2.y - e1.y * e2.x) < 4.0f) return false;
    *points = {quadPoint(d, 0.5f, 0.5f), quadPoint(d, 0.3f, 0.3f), quadPoint(d, 0.7f, 0.3f), quadPoint(d, 0.3f, 0.7f),
               quadPoint(d, 0.7f, 0.7f)};
    return true;
}

// What a node puts at a world point: its straight colour, and its alpha there with the node's
// opacity. See-through: a plain box or layer at part opacity, or a picture whose own texel there is
// part transparent (a bubble, a glass); a solid picture faded as a whole is passing, not covering.
// Hides: too little of what lies below shows through there to call it tinted.
struct Cover {
    cocos2d::Color3B colour;
    float alpha = 0;
    bool seeThrough = false;
    bool hides = false;
    // Drawn shapes are judged by their blend: `alpha` is then how strongly they pull what lies below
    // towards `colour` (the most they add to a channel, or what they take away), and `keeps` how
    // much of it they let through.
    bool blended = false;
    float keeps = 1;
};

// A blend factor that depends on the source alpha only (the ones drawn shapes use), or -1.
float alphaFactor(GLenum factor, float srcAlpha) {
    switch (factor) {
        case GL_ZERO: return 0;
        case GL_ONE: return 1;
        case GL_SRC_ALPHA: return srcAlpha;
        case GL_ONE_MINUS_SRC_ALPHA: return 1 - srcAlpha;
        default: return -1;
    }
}

// What drawn shapes put at a world point: the last triangle drawn there (a dot's fan shares its
// centre among all its triangles), blended as the node blends its colours (given as they are,
// premultiplied or not), so a faint colour added at full strength counts at the strength it shows
// with.
bool shapesCoverAt(const Drawn& d, const Vec2& point, Cover* cover) {
    if (!d.box.containsPoint(point)) return false;
    const cocos2d::Vec3 local3 = d.toNode.transformPoint(cocos2d::Vec3(point.x, point.y, 0));
    const Vec2 p(local3.x, local3.y);
    const cocos2d::BlendFunc& blend = d.shapes->getBlendFunc();
    float added[3] = {0, 0, 0}, keeps = 1;
    bool any = false;
    d.shapes->forEachTriangle([&](const auto& a, const auto& b, const auto& c) {
        const Vec2 pa(a.vertices.x, a.vertices.y), pb(b.vertices.x, b.vertices.y), pc(c.vertices.x, c.vertices.y);
        const float det = (pb.x - pa.x) * (pc.y - pa.y) - (pc.x - pa.x) * (pb.y - pa.y);
        if (std::abs(det) < 1e-6f) return;
        const float wb = ((p.x - pa.x) * (pc.y - pa.y) - (pc.x - pa.x) * (p.y - pa.y)) / det;
        const float wc = ((pb.x - pa.x) * (p.y - pa.y) - (p.x - pa.x) * (pb.y - pa.y)) / det;
        const float wa = 1 - wb - wc;
        if (wa < 0 || wb < 0 || wc < 0) return;
        auto mix = [&](uint8_t ca, uint8_t cb, uint8_t cc) { return (wa * ca + wb * cb + wc * cc) / 255.0f; };
        const float alpha = mix(a.colors.a, b.colors.a, c.colors.a);
        const float src = alphaFactor(blend.src, alpha), dst = alphaFactor(blend.dst, alpha);
        any = src >= 0 && dst >= 0;
        if (!any) return;
        const float rgb[3] = {mix(a.colors.r, b.colors.r, c.colors.r), mix(a.colors.g, b.colors.g, c.colors.g),
                              mix(a.colors.b, b.colors.b, c.colors.b)};
        for (int k = 0; k < 3; ++k) added[k] = std::min(1.0f, rgb[k] * src);
        keeps = dst;
    });
    if (!any) return false;
    const float strongest = std::max({added[0], added[1], added[2]});
    const float strength = std::max(1 - keeps, strongest);
    if (strength <= 0) return false;
    auto channel = [&](float v) { return static_cast<uint8_t>(std::min(255.0f, v / strength * 255.0f + 0.5f)); };
    cover->colour = cocos2d::Color3B(channel(added[0]), channel(added[1]), channel(added[2]));
    cover->alpha = strength;
    cover->keeps = keeps;
    cover->hides = keeps < 1 - kTintAlphaHigh;
    cover->seeThrough = !cover->hides;
    cover->blended = true;
    return true;
}

bool coverAt(const Drawn& d, const Vec2& point, Cover* cover) {
    if (d.shapes) return shapesCoverAt(d, point, cover);
    if (!d.box.containsPoint(point)) return false;
    const float opacity = d.node->getDisplayedOpacity() / 255.0f;
    if (!d.sprite) {
        cover->colour = d.node->getDisplayedColor();
        cover->alpha = opacity;
        cover->seeThrough = opacity < kTintAlphaHigh;
        cover->hides = opacity > kTintAlphaHigh;
        return true;
    }
    cocos2d::Texture2D* texture = d.sprite->getTexture();
    if (!texture) return false;
    // The point in the quad's own axes (s along bl->br, t along bl->tl), 0..1 inside it.
    const Vec2 e1 = d.br - d.bl, e2 = d.tl - d.bl, p = point - d.bl;
    const float det = e1.x * e2.y - e1.y * e2.x;
    if (std::abs(det) < 1e-3f) return false;
    const float s = (p.x * e2.y - p.y * e2.x) / det;
    const float t = (e1.x * p.y - e1.y * p.x) / det;
    if (s < 0 || s > 1 || t < 0 || t > 1) return false;
    cocos2d::Color4B texel(255, 255, 255, 255);
    const bool plain = texture == cocos2d::TextureCache::getInstance()->getWhiteTexture();
    if (!plain) {
        auto lerp = [](const cocos2d::Tex2F& a, const cocos2d::Tex2F& b, float f) {
            return cocos2d::Tex2F(a.u + (b.u - a.u) * f, a.v + (b.v - a.v) * f);
        };
        const cocos2d::Tex2F uv = lerp(lerp(d.tbl, d.tbr, s), lerp(d.ttl, d.ttr, s), t);
        const int x = static_cast<int>(uv.u * texture->getPixelsWide());
        const int y = static_cast<int>(uv.v * texture->getPixelsHigh());
        // What the engine knows without the pixels: an opaque block there, or nothing at all there.
        const auto& opaque = texture->getOpaqueRects();
        const bool inOpaque = std::any_of(opaque.begin(), opaque.end(),
                                          [&](const auto& r) { return x >= r.x0 && x < r.x1 && y >= r.y0 && y < r.y1; });
        if (!inOpaque) {
            cocos2d::Texture2D::TexelRect content;  // unknown until the picture is first drawn
            if (texture->getContentRect(&content) &&
                (x < content.x0 || x >= content.x1 || y < content.y0 || y >= content.y1))
                return false;
            const cocos2d::Image* image = Pixels::of(texture->getPath());
            if (!image || image->getWidth() != texture->getPixelsWide() || image->getHeight() != texture->getPixelsHigh())
                return false;
            texel = Pixels::at(image, x, y);
            if (texel.a == 0) return false;
        }
    }
    const cocos2d::Color3B& tint = d.node->getDisplayedColor();
    cover->colour = cocos2d::Color3B(texel.r * tint.r / 255, texel.g * tint.g / 255, texel.b * tint.b / 255);
    cover->alpha = texel.a / 255.0f * opacity;
    cover->seeThrough = plain ? opacity < kTintAlphaHigh : texel.a / 255.0f < kTintAlphaHigh;
    cover->hides = cover->alpha > kTintAlphaHigh;
    return true;
}

std::string describe(const Drawn& d) {
    const std::string selector = QvApp::Common::DomUtils::getSelector(d.node);
    if (!selector.empty()) return "\"" + selector + "\"";
    if (!d.node->getName().empty()) return "\"" + d.node->getName() + "\"";
    std::ostringstream where;
    const Vec2 p = d.box.origin + Vec2(d.box.size.width / 2, d.box.size.height / 2);
    where << "a " << (d.sprite ? "sprite" : d.shapes ? "drawing" : "layer") << " at (" << static_cast<int>(p.x) << ", " << static_cast<int>(p.y) << ")";
    if (d.sprite && d.sprite->getTexture() && !d.sprite->getTexture()->getPath().empty()) {
        const std::string& path = d.sprite->getTexture()->getPath();
        where << " showing \"" << path.substr(path.rfind('/') == std::string::npos ? 0 : path.rfind('/') + 1) << "\"";
    }
    return where.str();
}

std::string describe(Node* node) {
    Drawn d;
    d.node = node;
    d.box = QvApp::Common::DomUtils::getWorldBoundingBox(node);
    return describe(d);
}

// The node whose own colour reaches the sprite: the sprite itself, or the nearest parent that
// cascades a colour other than white down to it.
Node* colourSource(Sprite* sprite) {
    if (!isWhite(sprite->getColor())) return sprite;
    for (Node* n = sprite->getParent(); n; n = n->getParent()) {
        if (!n->isCascadeColorEnabled()) break;
        if (!isWhite(n->getColor())) return n;
    }
    return sprite;
}

bool inWindow(const Vec2& p) {
    auto* director = cocos2d::Director::getInstance();
    const Vec2 o = director->getVisibleOrigin();
    const cocos2d::Size s = director->getVisibleSize();
    return p.x >= o.x && p.x <= o.x + s.width && p.y >= o.y && p.y <= o.y + s.height;
}

// Water a thing goes down into (the float-and-sink tank's waves): a child sees a sinking thing
// through the water, which is what the game shows, not a tint of the thing.
bool isWater(const Drawn& d) {
    if (!d.sprite || !d.sprite->getTexture()) return false;
    const std::string& path = d.sprite->getTexture()->getPath();
    const std::string file = path.substr(path.rfind('/') == std::string::npos ? 0 : path.rfind('/') + 1);
    return file.rfind("wave_", 0) == 0;
}

// The cover that tints a point of the picture drawn at `at` in `order`, or -1: the see-through
// coloured cover drawn over it first, unless something hides the point before.
int tintAt(const std::vector<Drawn>& order, size_t at, const Vec2& point, Cover* tint) {
    for (size_t j = at + 1; j < order.size(); ++j) {
        Cover cover;
        if (!coverAt(order[j], point, &cover) || !visibleChain(order[j].node)) continue;
        if (cover.hides) return -1;  // hidden there, not tinted
        // A picture the child names passing over another (a fish before a fish, a creature coming
        // home) is a picture, not a tint; so is a solid picture fading in or out.
        if (order[j].named || !cover.seeThrough || isWater(order[j])) continue;
        // A dark cover (a shadow) shades; a pale or grey one veils; neither changes the picture's colours.
        const cocos2d::Color3B& c = cover.colour;
        if (cover.alpha < kTintAlphaLow || chroma(c.r, c.g, c.b) < kTintChroma || std::max({c.r, c.g, c.b}) < kOwnValue) continue;
        *tint = cover;
        return static_cast<int>(j);
    }
    return -1;
}

// The state of the watch over one harness.
class Watch {
public:
    ~Watch() { reportMissing(); }

    void frame(QvApp::HeadlessHarness& harness) {
        reportMissing();
        if (++_frames % kFramesBetweenLooks != 0) return;
        Node* scene = harness.runningScene();
        if (!scene) return;
        // Each picture once for each way it is out of its colours, wherever and however often.
        for (const std::string& line : picturesOutOfTheirColours(scene)) {
            const std::string key = line.substr(0, line.find("\" (")) + (line.find(" is drawn tinted ") != std::string::npos ? " tinted" : " covered");
            if (_reportedLooks.insert(key).second) ADD_FAILURE() << "on " << page() << ": " << line;
        }
    }

private:
    void reportMissing() {
        std::vector<std::string> names;
        {
            std::lock_guard<std::mutex> lock(missingMutex());
            if (missedNames().empty()) return;
            names.swap(missedNames());
            for (const std::string& part : onPurposeParts())
                names.erase(std::remove_if(names.begin(), names.end(),
                                           [&](const std::string& n) { return n.find(part) != std::string::npos; }),
                            names.end());
        }
        for (const std::string& name : names)
            if (_reportedFiles.insert(name).second)
                ADD_FAILURE() << "on " << page() << ": asked for \"" << name << "\", a file the pack lacks (no file found)";
    }

    long _frames = 0;
    std::set<std::string> _reportedFiles;
    std::set<std::string> _reportedLooks;
};

}  // namespace

void watchLooks(QvApp::HeadlessHarness& harness) {
    auto watch = std::make_shared<Watch>();
    harness.addFrameWatcher([watch](QvApp::HeadlessHarness& h) { watch->frame(h); });
}

MissingOnPurpose::MissingOnPurpose(std::string namePart) : _part(std::move(namePart)) {
    std::lock_guard<std::mutex> lock(missingMutex());
    onPurposeParts().push_back(_part);
}

MissingOnPurpose::~MissingOnPurpose() {
    std::lock_guard<std::mutex> lock(missingMutex());
    auto& parts = onPurposeParts();
    auto it = std::find(parts.begin(), parts.end(), _part);
    if (it != parts.end()) parts.erase(it);
}

std::vector<std::string> picturesOutOfTheirColours(Node* root) {
    std::vector<std::string> lines;
    if (!root) return lines;
    const std::vector<Drawn> order = drawnInOrder(root);
    for (size_t i = 0; i < order.size(); ++i) {
        const Drawn& d = order[i];
        if (!d.named || d.sprite->getDisplayedOpacity() < kLeastOpacityLookedAt || !visibleChain(d.sprite)) continue;
        std::vector<Vec2> middle;
        if (!middleOf(d, &middle) || !inWindow(middle[0])) continue;
        const std::string picture = "\"" + d.named->path + "\" (" + describe(d) + ")";

        const cocos2d::Color3B& shown = d.sprite->getDisplayedColor();
        // A picture known by its look (not by name) drawn in a grey of any depth is shaded, not dyed:
        // a jigsaw's guide drawn dark under its pieces keeps its hues.
        const bool shaded = !d.named->byName && chroma(shown.r, shown.g, shown.b) <= 2 * kWhiteSlack;
        if (!isWhite(shown) && !isBlack(shown) && !isLightGrey(shown) && !shaded && d.named->coloured &&
            !within(d.sprite, kScoreDigits)) {
            Node* source = colourSource(d.sprite);
            std::string line = picture + " is drawn tinted " + hex(shown);
            if (source != d.sprite) line += ", the colour of " + describe(source) + " cascaded to it";
            lines.push_back(line);
            continue;
        }
        if (!d.named->byName) continue;  // a cover over a character is judged by the games' own rows
        int tinted = 0, first = -1;
        Cover firstTint;
        for (const Vec2& point : middle) {
            Cover tint;
            const int by = tintAt(order, i, point, &tint);
            if (by < 0) continue;
            ++tinted;
            if (first < 0) {
                first = by;
                firstTint = tint;
            }
        }
        auto percent = [](float f) { return std::to_string(static_cast<int>(f * 100 + 0.5f)) + "%"; };
        if (tinted >= kMiddlePointsTinted)
            lines.push_back(picture + " is tinted by " + describe(order[static_cast<size_t>(first)]) + ", drawn over its middle in " +
                            hex(firstTint.colour) + " at " +
                            (firstTint.blended ? percent(firstTint.alpha) + " strength, letting " + percent(firstTint.keeps) + " of it through"
                                               : percent(firstTint.alpha) + " opacity"));
    }
    return lines;
}

}  // namespace curiola::games
