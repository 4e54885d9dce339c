/*
 * Static helpers for text, numbers, colours, screen shape and small sprite effects. State that
 * outlives a call sits in two function-local statics, the random generator and the tick source,
 * and in the engine's texture cache. The random draws here all go through getRandomGenerator, so
 * one seed fixes their sequence, and adding or removing a draw shifts the later results. The
 * colour parsers share parseHexDigits, and the aspect tests share nearestShape, which reads the
 * current frame at each call. Nothing here takes a lock, so calls that touch the shared state
 * belong on one thread.
 */
#include "utils/Utilities.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <numeric>

#include "2d/ActionInterval.h"
#include "2d/Animation.h"
#include "2d/Sprite.h"
#include "2d/SpriteFrame.h"
#include "base/Director.h"
#include "base/Log.h"
#include "platform/FileUtils.h"
#include "platform/GLView.h"
#include "platform/Image.h"
#include "renderer/TextureCache.h"
#include "utils/Url.h"

namespace QvApp {
namespace Common {

// ---- text ----

std::string Utilities::formatList(const std::string& tmpl, const std::vector<std::string>& values) {
    // Positions are taken in the template as given, so a value that itself contains "{1}" is never
    // filled by a later value.
    struct Fill {
        size_t pos, len;
        const std::string* value;
    };
    std::vector<Fill> fills;
    for (size_t k = 0; k < values.size(); ++k) {
        std::string ph = "{" + std::to_string(k) + "}";
        size_t pos = tmpl.find(ph);
        if (pos != std::string::npos) fills.push_back({pos, ph.size(), &values[k]});
    }
    // Values come in index order, but the text is built from left to right: "{1} of {0}" with "5"
    // and "2" gives "2 of 5". Without the sort, f.pos - at could go below zero and wrap round.
    std::sort(fills.begin(), fills.end(), [](const Fill& a, const Fill& b) { return a.pos < b.pos; });
    std::string out;
    size_t at = 0;
    for (const auto& f : fills) {
        out.append(tmpl, at, f.pos - at);
        out += *f.value;
        at = f.pos + f.len;
    }
    out.append(tmpl, at, std::string::npos);
    return out;
}

std::string Utilities::itos(int value) { return std::to_string(value); }
std::string Utilities::ui64tos(unsigned long long value) { return std::to_string(value); }

std::string Utilities::ftos(float value) {
    char buf[64];
    // to_chars ignores the locale, so the decimal mark is a dot everywhere, and 0.1f gives "0.1".
    // It writes no ending zero, so the length comes from res.ptr; 64 bytes hold any float in this
    // form.
    auto res = std::to_chars(buf, buf + sizeof(buf), value);
    return std::string(buf, res.ptr);
}

std::string Utilities::strReplace(const std::string& s, const std::string& from, const std::string& to) {
    // An empty `from` would match at every position without moving on, and the loop would not end.
    if (from.empty()) return s;
    std::string out;
    size_t at = 0;
    // The search goes on in the source after each match, so inserted text is not searched again.
    // "aaa" with "aa" turned into "b" gives "ba".
    for (size_t pos; (pos = s.find(from, at)) != std::string::npos; at = pos + from.size()) {
        out.append(s, at, pos - at);
        out += to;
    }
    out.append(s, at, std::string::npos);
    return out;
}

std::string Utilities::toupper(std::string& s) {
    for (auto& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

std::string Utilities::tolower(std::string& s) {
    for (auto& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

std::string Utilities::capitalize(std::string& s) {
    if (!s.empty()) s[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(s[0])));
    return s;
}

std::string Utilities::trim(const std::string& s) {
    const char* ws = " \t\r\n";
    size_t b = s.find_first_not_of(ws);
    if (b == std::string::npos) return "";
    size_t e = s.find_last_not_of(ws);
    return s.substr(b, e - b + 1);
}

std::vector<std::string> Utilities::split(const std::string& s, char sep) {
    std::vector<std::string> out;
    size_t at = 0;
    for (size_t pos; (pos = s.find(sep, at)) != std::string::npos; at = pos + 1) out.push_back(s.substr(at, pos - at));
    // The piece after the last separator is added even when empty, so the result has at least one
    // entry: "" gives one empty string, and "a," split at "," gives "a" and "".
    out.push_back(s.substr(at));
    return out;
}

std::string Utilities::convertStringListToString(const std::vector<std::string>& list, const std::string& sep) {
    std::string out;
    for (size_t i = 0; i < list.size(); ++i) {
        if (i) out += sep;
        out += list[i];
    }
    return out;
}

namespace {
std::string lowerCopy(std::string s) { return Utilities::tolower(s); }

// Kinds a catalogue name can be prefixed with; set types ("animal", "fruit", ...) are accepted too
// when they are passed as the first argument.
const char* const kKnownKinds[] = {"english", "alphabet", "name", "rhyming", "word", "shape", "realworldscene"};
}  // namespace

bool Utilities::isKnownCanonicalKind(const std::string& s) {
    std::string l = lowerCopy(s);
    for (const char* k : kKnownKinds)
        if (l == k) return true;
    return false;
}

std::string Utilities::getCanonicalName(const std::string& a, const std::string& b) {
    // Default reading is (kind, name); swap when only the second argument is a known kind.
    const std::string& kind = (!isKnownCanonicalKind(a) && isKnownCanonicalKind(b)) ? b : a;
    // The address tells which argument became the kind, so two equal texts cause no mix-up.
    // ("Word_cat", "word") is swapped, as "Word_cat" is not itself a kind, and gives "cat".
    const std::string& name = (&kind == &a) ? b : a;
    return getCanonicalNameFromId(kind, name);
}

std::string Utilities::getCanonicalNameFromId(const std::string& key, const std::string& value) {
    if (key.empty()) return value;
    std::string prefix = lowerCopy(key) + "_";
    // The value must be longer than the prefix, not equal, so "word_" on its own stays whole
    // instead of becoming empty.
    if (value.size() > prefix.size() && lowerCopy(value.substr(0, prefix.size())) == prefix)
        return value.substr(prefix.size());
    return value;
}

int Utilities::getVectorIndexOfItem(const std::vector<int>& list, int value) {
    auto it = std::find(list.begin(), list.end(), value);
    return it == list.end() ? -1 : static_cast<int>(it - list.begin());
}

int Utilities::getVectorIndexOfStringItem(const std::vector<std::string>& list, const std::string& value) {
    auto it = std::find(list.begin(), list.end(), value);
    return it == list.end() ? -1 : static_cast<int>(it - list.begin());
}

std::string Utilities::getAbsFileName(const std::string& path) {
    size_t slash = path.find_last_of("/\\");
    std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    size_t dot = name.find_last_of('.');
    // Only the last extension goes: "img/a.b.png" gives "a.b". A name whose only dot comes first,
    // such as ".cfg", is kept.
    return dot == std::string::npos || dot == 0 ? name : name.substr(0, dot);
}

std::string Utilities::getServerResPathFromLocalResPath(const std::string& path) { return path; }

std::map<std::string, std::string> Utilities::getArgMap(const std::string& uri) { return Url(uri).getParamMap(); }

// ---- numbers and randomness ----

std::mt19937& Utilities::getRandomGenerator() {
    static std::mt19937 generator(std::random_device{}());
    return generator;
}

void Utilities::setRandomSeed(uint32_t seed) { getRandomGenerator().seed(seed); }

int Utilities::getRandomNumberWithinRange(int lo, int hi) {
    if (hi <= lo) return lo;
    std::uniform_int_distribution<int> dist(lo, hi - 1);
    return dist(getRandomGenerator());
}

std::vector<int> Utilities::getNRandomNumbersV1(int n, int lo, int hi) {
    std::vector<int> out;
    if (n <= 0) return out;
    out.reserve(static_cast<size_t>(n));
    if (hi <= lo) return std::vector<int>(static_cast<size_t>(n), lo);
    std::vector<int> range(static_cast<size_t>(hi - lo));
    std::iota(range.begin(), range.end(), lo);
    while (static_cast<int>(out.size()) < n) {
        // Each pass deals out the whole range once in a new order. n = 5 over [0, 3) takes three
        // distinct values, then two from a second shuffle. Equal values can therefore meet where
        // two passes join, but no value gets more than one use ahead of another.
        std::shuffle(range.begin(), range.end(), getRandomGenerator());
        for (int v : range) {
            if (static_cast<int>(out.size()) == n) break;
            out.push_back(v);
        }
    }
    return out;
}

void Utilities::getNRandomNumbers(std::vector<int>& out, int n, int lo, int hi) { out = getNRandomNumbersV1(n, lo, hi); }

int Utilities::getUniqueRandomNumberWithInRange(const std::vector<int>& drawn, int lo, int hi) {
    std::vector<int> left;
    for (int v = lo; v < hi; ++v)
        if (std::find(drawn.begin(), drawn.end(), v) == drawn.end()) left.push_back(v);
    // An empty range ends here too. When hi > lo, this lo is itself in `drawn`, so a caller that
    // needs a new value must check for that.
    if (left.empty()) return lo;
    return left[static_cast<size_t>(getRandomNumberWithinRange(0, static_cast<int>(left.size())))];
}

std::vector<int> Utilities::getNumbersInRange(int lo, int hi) {
    std::vector<int> out;
    for (int v = lo; v <= hi; ++v) out.push_back(v);
    return out;
}

float Utilities::jsrandom() {
    std::uniform_real_distribution<float> dist(0.0f, 1.0f);
    float v = dist(getRandomGenerator());
    // Rounding in float can make the distribution return its upper bound; mapping that to 0 keeps
    // the result below 1.
    return v >= 1.0f ? 0.0f : v;
}

int Utilities::saturate(int v, int lo, int hi) { return std::max(lo, std::min(hi, v)); }
float Utilities::saturateF(float v, float lo, float hi) { return std::max(lo, std::min(hi, v)); }

float Utilities::overflowF(float v, float lo, float hi) {
    float span = hi - lo;
    if (span <= 0.0f) return lo;
    // hi itself is kept and does not wrap to lo. Outside the range, a full turn lands on lo: with
    // [0, 360], 360 stays 360 but 720 gives 0.
    if (v >= lo && v <= hi) return v;
    float r = std::fmod(v - lo, span);
    // fmod keeps the sign of its first argument: -30 in [0, 360] gives -30 here and 330 after the
    // shift.
    if (r < 0) r += span;
    return lo + r;
}

namespace {
std::function<uint64_t()>& tickSource() {
    static std::function<uint64_t()> source;
    return source;
}
}  // namespace

void Utilities::setTickSource(std::function<uint64_t()> source) { tickSource() = std::move(source); }

uint64_t Utilities::getTicks() {
    using namespace std::chrono;
    // An empty function counts as false, which is how a null source leads back to the steady
    // clock. Ticks taken before and after a change of source come from different clocks and must
    // not be compared.
    if (const auto& source = tickSource()) return source();
    return static_cast<uint64_t>(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

// ---- colour ----

namespace {
// Bytes go to `out` as they are read, so a failure can leave it partly filled; `count` is set only
// on success. `out` needs room for four bytes.
bool parseHexDigits(const std::string& text, uint8_t* out, size_t& count) {
    std::string s = Utilities::trim(text);
    if (!s.empty() && s[0] == '#') s.erase(0, 1);
    if (s.size() != 6 && s.size() != 8) return false;
    for (size_t i = 0; i < s.size(); i += 2) {
        unsigned v = 0;
        auto res = std::from_chars(s.data() + i, s.data() + i + 2, v, 16);
        // from_chars stops at the first bad character and still reports success, so "1g" is caught
        // by the pointer test alone.
        if (res.ec != std::errc() || res.ptr != s.data() + i + 2) return false;
        out[i / 2] = static_cast<uint8_t>(v);
    }
    count = s.size() / 2;
    return true;
}
}  // namespace

cocos2d::Color4B Utilities::parseHexColor4B(const std::string& text) {
    uint8_t rgba[4] = {255, 255, 255, 255};
    size_t count = 0;
    if (!parseHexDigits(text, rgba, count)) {
        if (!trim(text).empty()) cocos2d::log("Utilities::parseHexColor: \"%s\" is not a hex colour; using white", text.c_str());
        return cocos2d::Color4B(255, 255, 255, 255);
    }
    if (count == 3) rgba[3] = 255;
    return cocos2d::Color4B(rgba[0], rgba[1], rgba[2], rgba[3]);
}

cocos2d::Color3B Utilities::parseHexColor(const std::string& text) {
    cocos2d::Color4B c = parseHexColor4B(text);
    return cocos2d::Color3B(c.r, c.g, c.b);
}

cocos2d::Color4F Utilities::parseHexColor4F(const std::string& text) { return cocos2d::Color4F(parseHexColor4B(text)); }

std::string Utilities::color3bToHex(const cocos2d::Color3B& c) {
    char buf[8];
    std::snprintf(buf, sizeof(buf), "%02x%02x%02x", c.r, c.g, c.b);
    return buf;
}

std::string Utilities::color4bToHex(const cocos2d::Color4B& c) { return color3bToHex(cocos2d::Color3B(c.r, c.g, c.b)); }

// ---- screen geometry ----

namespace {
const cocos2d::Size kDesignSize(568.0f, 320.0f);

float frameRatio() {
    auto* director = cocos2d::Director::getInstance();
    cocos2d::Size s = director->getOpenGLView() ? director->getOpenGLView()->getFrameSize() : director->getWinSize();
    if (s.height <= 0) return 16.0f / 9.0f;
    // Long side over short side, so portrait and landscape frames give the same ratio.
    return std::max(s.width, s.height) / std::min(s.width, s.height);
}

// Index of the nearest screen shape: 0 4:3, 1 3:2, 2 16:9, 3 2:1, 4 19:9.
int nearestShape() {
    const float shapes[] = {4.0f / 3, 3.0f / 2, 16.0f / 9, 2.0f, 19.0f / 9};
    float r = frameRatio();
    int best = 0;
    // The strict < keeps the earlier shape on a tie. A 2340 x 1080 frame has the ratio 2.167,
    // which is 0.056 from 19:9 and 0.167 from 2:1, so the result is 4.
    for (int i = 1; i < 5; ++i)
        if (std::fabs(shapes[i] - r) < std::fabs(shapes[best] - r)) best = i;
    return best;
}
}  // namespace

cocos2d::Size Utilities::getVisibleSize() { return cocos2d::Director::getInstance()->getVisibleSize(); }
cocos2d::Vec2 Utilities::getVisibleOrigin() { return cocos2d::Director::getInstance()->getVisibleOrigin(); }
cocos2d::Size Utilities::getWinSize() { return cocos2d::Director::getInstance()->getWinSize(); }
cocos2d::Size Utilities::getBgSize() { return kDesignSize; }

bool Utilities::isAspect4by3() { return nearestShape() == 0; }
bool Utilities::isAspect3by2() { return nearestShape() == 1; }
bool Utilities::isAspect2by1() { return nearestShape() == 3; }
bool Utilities::isAspect19by9() { return nearestShape() == 4; }

float Utilities::getVisWidthAdjIf19by9() {
    if (!isAspect19by9()) return 0.0f;
    cocos2d::Size v = getVisibleSize();
    // A visible area of 676 x 320 points leaves 676 - 568.9 = 107.1, so about 53.6 is returned.
    // The shape is judged from the frame but the width from the visible area, and the max keeps
    // the shift from going negative.
    return std::max(0.0f, (v.width - v.height * 16.0f / 9.0f) / 2.0f);
}

float Utilities::getVisibleWidthAdjustmentFactor() {
    return std::max(0.0f, (getVisibleSize().width - kDesignSize.width) / 2.0f);
}

float Utilities::getNavButtonsYOffset() { return 0.0f; }

float Utilities::getScaleF(const cocos2d::Size& content, const cocos2d::Size& box) {
    if (content.width <= 0 || content.height <= 0) return 1.0f;
    return std::min(box.width / content.width, box.height / content.height);
}

cocos2d::Size Utilities::getSpriteDimensions(const std::string& path) {
    cocos2d::Sprite* s = cocos2d::Sprite::create(path);  // textures are cached: the picture loads once
    return s ? s->getContentSize() : cocos2d::Size::ZERO;
}

cocos2d::Animate* Utilities::createAnimateFromFrameList(const std::vector<std::string>& framePaths,
                                                        const cocos2d::Size& size, float delay, int loops,
                                                        bool restore) {
    std::vector<cocos2d::SpriteFrame*> frames;
    for (const auto& path : framePaths) {
        cocos2d::Sprite* s = cocos2d::Sprite::create(path);
        // An unreadable frame is skipped and the rest still play, so the animation can be shorter
        // than the list. Test the result before running it: it is null when no frame loads.
        if (!s) continue;
        cocos2d::SpriteFrame* f = s->getSpriteFrame();
        if (f && size.width > 0 && size.height > 0) f->setOriginalSize(size);
        if (f) frames.push_back(f);
    }
    if (frames.empty()) {
        cocos2d::log("Utilities::createAnimateFromFrameList: no frame could be loaded");
        return nullptr;
    }
    cocos2d::Animation* animation = cocos2d::Animation::createWithSpriteFrames(frames, delay);
    // The clamp comes before the cast, because -1 as unsigned would be a huge loop count. Zero or
    // less plays once.
    animation->setLoops(static_cast<unsigned int>(std::max(1, loops)));
    animation->setRestoreOriginalFrame(restore);
    return cocos2d::Animate::create(animation);
}

cocos2d::Animate* Utilities::createAnimateFromFrameList(const std::vector<std::string>& framePaths, float delay,
                                                        int loops, bool restore) {
    return createAnimateFromFrameList(framePaths, cocos2d::Size::ZERO, delay, loops, restore);
}

cocos2d::Sprite* Utilities::createSpriteShadow(const std::string& path, const cocos2d::Color4B& color) {
    // The picture's shape in white (its alpha kept), made once per file, tinted with the colour: a
    // flat silhouette in exactly that colour. The colour's alpha becomes the sprite's opacity.
    const std::string fullPath = path.empty() ? std::string() : cocos2d::FileUtils::getInstance()->fullPathForFilename(path);
    if (fullPath.empty()) return nullptr;
    // The prefix keeps the white copy apart from a texture cached under the plain path, so the
    // normal picture is not replaced.
    const std::string key = "silhouette#" + fullPath;
    auto* cache = cocos2d::TextureCache::getInstance();
    cocos2d::Texture2D* texture = cache->getTextureForKey(key);
    if (!texture) {
        auto* image = new cocos2d::Image();
        if (image->initWithImageFile(fullPath)) {
            unsigned char* p = image->getData();
            const int bpp = image->getBytesPerPixel();
            // White premultiplied by the pixel's alpha, as the decoder leaves pictures with alpha.
            const bool premultiplied = image->hasAlpha() && image->isPremultipliedAlpha();
            const ssize_t count = static_cast<ssize_t>(image->getWidth()) * image->getHeight();
            for (ssize_t i = 0; i < count; ++i, p += bpp) {
                // With premultiplied alpha, white at alpha 128 is stored as 128, 128, 128; a full
                // 255 there would blend too brightly along soft edges. The alpha byte itself is
                // not touched.
                const unsigned char white = premultiplied ? p[3] : 255;
                p[0] = p[1] = p[2] = white;
            }
            texture = cache->addImage(image, key);
        }
        // Gives up the reference held since new, whether or not loading worked. A failed load
        // caches nothing, so the next call tries again.
        image->release();
    }
    if (!texture) return nullptr;
    cocos2d::Sprite* s = cocos2d::Sprite::createWithTexture(texture);
    if (!s) return nullptr;
    s->setColor(cocos2d::Color3B(color.r, color.g, color.b));
    s->setOpacity(color.a);
    return s;
}

void Utilities::showHintZoom(cocos2d::Node* node, int times) {
    if (!node) return;
    // This is the scale each pulse returns to. A pulse takes half a second, so times = 3 runs for
    // 1.5 seconds; values below 1 still give one pulse.
    float s = node->getScale();
    auto* pulse = cocos2d::Sequence::create(cocos2d::ScaleTo::create(0.25f, s * 1.15f), cocos2d::ScaleTo::create(0.25f, s));
    node->runAction(cocos2d::Repeat::create(pulse, static_cast<unsigned int>(std::max(1, times))));
}

void Utilities::showHintTilt(cocos2d::Node* node) {
    if (!node) return;
    float r = node->getRotation();
    // The middle swing covers 20 degrees in 0.3 seconds and the outer ones 10 degrees in 0.15, so
    // the speed stays even, and the node ends at the angle it started from.
    node->runAction(cocos2d::Sequence::create(cocos2d::RotateTo::create(0.15f, r - 10), cocos2d::RotateTo::create(0.3f, r + 10),
                                              cocos2d::RotateTo::create(0.15f, r)));
}

}  // namespace Common
}  // namespace QvApp
