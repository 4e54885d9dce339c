// Every character of every tracing set, traced as a child traces what is drawn: once, along the
// middle of the character's drawn band, stroke by stroke in the usual order and way (top first,
// down and to the right; a stroke that turns a sharp corner drawn as two), with a finger's sway and
// steps. Each is accepted; the same strokes drawn well beside the character are not.
//
// The finger's way is taken from the picture: the stroke data beside it gives the order of the
// strokes, and each point of it is moved to the middle of the band drawn across it there (halfway
// between the band's two edges); a stroke point that is not on the drawn band at all is a fault.
//
// The sprites are set up as the quizzes set them up: the 150-point tracing characters with the
// letter quizzes' distances, the boards' letters with the boards' (TraceStrokes), the small letters
// of the dots-and-trace quiz with theirs shrunk to their size; all with the point matcher.

#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "TestEnv.h"
#include "TracingVerdicts.h"
#include "base/Director.h"
#include "base/EventCustom.h"
#include "base/EventDispatcher.h"
#include "base/EventListenerCustom.h"
#include "base/Touch.h"
#include "controls/TraceableSprite.h"
#include "games/literacy/TraceStrokes.h"
#include "games/literacy/TracingCharacter.h"
#include "platform/FileUtils.h"
#include "platform/Image.h"

namespace {

using cocos2d::Vec2;
using QvApp::Controls::TraceableSprite;
using Line = std::vector<Vec2>;

// What is drawn of a character picture: per pixel, whether it belongs to the band a child traces
// (the light body inside a dark edge; a picture of one colour: all of it).
struct Drawn {
    int w = 0, h = 0;
    float scale = 1.0f;  // pixels per point
    std::vector<bool> band;
    bool at(const Vec2& p) const {
        const int x = static_cast<int>(p.x * scale), y = h - 1 - static_cast<int>(p.y * scale);
        return x >= 0 && y >= 0 && x < w && y < h && band[static_cast<size_t>(y) * w + x];
    }
};

Drawn drawnBand(const std::string& picture, float pointsWide) {
    Drawn d;
    cocos2d::Image image;
    const std::string full = cocos2d::FileUtils::getInstance()->fullPathForFilename(picture);
    if (full.empty() || !image.initWithImageFile(full) || image.getBytesPerPixel() != 4) return d;
    d.w = image.getWidth();
    d.h = image.getHeight();
    d.scale = static_cast<float>(d.w) / pointsWide;
    const unsigned char* px = image.getData();
    auto pixel = [&](int x, int y) { return px + (static_cast<size_t>(y) * d.w + x) * 4; };
    auto solid = [&](int x, int y) { return x >= 0 && y >= 0 && x < d.w && y < d.h && pixel(x, y)[3] >= 250; };
    // the edge's colour: the mean of the solid pixels beside a pixel that is not
    long sum[3] = {0, 0, 0}, edge = 0, solids = 0;
    for (int y = 0; y < d.h; ++y)
        for (int x = 0; x < d.w; ++x) {
            if (!solid(x, y)) continue;
            ++solids;
            if (solid(x - 1, y) && solid(x + 1, y) && solid(x, y - 1) && solid(x, y + 1)) continue;
            for (int k = 0; k < 3; ++k) sum[k] += pixel(x, y)[k];
            ++edge;
        }
    d.band.assign(static_cast<size_t>(d.w) * d.h, false);
    long body = 0;
    for (int y = 0; y < d.h && edge > 0; ++y)
        for (int x = 0; x < d.w; ++x) {
            if (!solid(x, y)) continue;
            int distance = 0;
            for (int k = 0; k < 3; ++k) distance += std::abs(pixel(x, y)[k] - static_cast<int>(sum[k] / edge));
            if (distance > 96) {
                d.band[static_cast<size_t>(y) * d.w + x] = true;
                ++body;
            }
        }
    if (body < solids / 10)  // no light body: the band is the picture itself
        for (int y = 0; y < d.h; ++y)
            for (int x = 0; x < d.w; ++x) d.band[static_cast<size_t>(y) * d.w + x] = pixel(x, y)[3] >= 128;
    return d;
}

// The stroke data beside the picture, in its points: the order and rough way of its strokes.
std::vector<Line> strokeData(const std::string& picture, const cocos2d::Size& size) {
    std::vector<Line> out;
    const std::string name = picture.substr(0, picture.size() - 4) + ".strokes.json";
    auto* files = cocos2d::FileUtils::getInstance();
    rapidjson::Document doc;
    doc.Parse(files->getStringFromFile(files->fullPathForFilename(name)).c_str());
    if (doc.HasParseError() || !doc.IsObject() || !doc.HasMember("strokes")) return out;
    const float sx = size.width / doc["size"][0].GetFloat(), sy = size.height / doc["size"][1].GetFloat();
    for (const auto& stroke : doc["strokes"].GetArray()) {
        Line line;
        for (const auto& p : stroke["points"].GetArray()) line.emplace_back(p[0].GetFloat() * sx, p[1].GetFloat() * sy);
        if (stroke["closed"].GetBool() && line.size() > 2) line.push_back(line.front());
        out.push_back(line);
    }
    return out;
}

Line resampled(const Line& line, float step) {
    Line out{line.front()};
    for (size_t i = 1; i < line.size(); ++i) {
        const int n = std::max(1, static_cast<int>(std::ceil(line[i - 1].distance(line[i]) / step)));
        for (int k = 1; k <= n; ++k) out.push_back(line[i - 1].lerp(line[i], static_cast<float>(k) / n));
    }
    return out;
}

// The stroke cut where it turns a sharp corner (the apex of an A, the corners of a square), each
// piece written from its top (or, lying flat, from its left).
std::vector<Line> asWritten(const Line& stroke) {
    const Line line = resampled(stroke, 1.0f);
    std::vector<Line> pieces;
    Line piece;
    constexpr int kArm = 6;  // points each side over which a turn is measured
    for (size_t i = 0; i < line.size(); ++i) {
        piece.push_back(line[i]);
        if (i < kArm || i + kArm >= line.size() || piece.size() < 2 * kArm) continue;
        const Vec2 in = (line[i] - line[i - kArm]).getNormalized(), out = (line[i + kArm] - line[i]).getNormalized();
        if (in.dot(out) < std::cos(75.0f * 3.14159265f / 180.0f)) {
            pieces.push_back(piece);
            piece = {line[i]};
        }
    }
    if (piece.size() > 1) pieces.push_back(piece);
    for (Line& p : pieces) {
        const Vec2 d = p.back() - p.front();
        const bool flat = std::fabs(d.y) < std::fabs(d.x) * 0.5f;
        if ((flat && d.x < 0) || (!flat && d.y > 0)) std::reverse(p.begin(), p.end());
    }
    return pieces;
}

// The line moved onto the middle of the drawn band: each point halfway between the band's edges
// across the line there. Where the band runs on across the line far wider than it is elsewhere (a
// corner or a junction, where another stroke's band crosses), the point keeps the shift of its
// nearest neighbour that measured the band itself. `off` counts the points that are not on the band.
constexpr float kOnTheBand = 1.5f;

Line onTheMiddle(const Line& line, const Drawn& drawn, int& off) {
    struct Across {
        Vec2 way;
        float a = 0, b = 0;
        bool on = false;
    };
    std::vector<Across> across(line.size());
    std::vector<float> widths;
    for (size_t i = 0; i < line.size(); ++i) {
        const Vec2 along = (line[std::min(i + 2, line.size() - 1)] - line[i >= 2 ? i - 2 : 0]).getNormalized();
        Across& c = across[i];
        c.way = Vec2(-along.y, along.x);
        // A point a hair outside a thin band (its edge drawn anti-aliased) is on it: within
        // kOnTheBand points across the line.
        float start = 0;
        for (float t : {0.0f, 0.5f, -0.5f, 1.0f, -1.0f, kOnTheBand, -kOnTheBand})
            if (drawn.at(line[i] + c.way * t)) {
                start = t;
                c.on = true;
                break;
            }
        if (!c.on) {
            ++off;
            continue;
        }
        // measured from the point: the band's edge on each side of it (one of them behind it when
        // the point lies beside the band)
        c.a = start;
        c.b = -start;
        while (c.a < 40 && drawn.at(line[i] + c.way * (c.a + 0.5f))) c.a += 0.5f;
        while (c.b < 40 && drawn.at(line[i] - c.way * (c.b + 0.5f))) c.b += 0.5f;
        widths.push_back(c.a + c.b);
    }
    float width = 0;
    if (!widths.empty()) {
        std::nth_element(widths.begin(), widths.begin() + widths.size() / 2, widths.end());
        width = widths[widths.size() / 2];
    }
    std::vector<float> shift(line.size(), 0.0f);
    std::vector<bool> measured(line.size(), false);
    for (size_t i = 0; i < line.size(); ++i) {
        const Across& c = across[i];
        if (c.on && c.a + c.b <= 1.6f * width) {
            shift[i] = (c.a - c.b) / 2;
            measured[i] = true;
        }
    }
    Line out;
    for (size_t i = 0; i < line.size(); ++i) {
        float s = shift[i];
        if (!measured[i] && across[i].on) {
            for (size_t d = 1; d < line.size(); ++d) {
                if (i >= d && measured[i - d]) {
                    s = shift[i - d];
                    break;
                }
                if (i + d < line.size() && measured[i + d]) {
                    s = shift[i + d];
                    break;
                }
            }
        }
        out.push_back(line[i] + across[i].way * s);
    }
    return out;
}

// A finger's line: a point every `step` points, swaying `sway` points either side in turn.
Line fingerLine(const Line& line, float step, float sway) {
    Line out;
    float carried = step;
    int k = 0;
    for (size_t i = 1; i < line.size(); ++i) {
        const Vec2 along = (line[i] - line[i - 1]).getNormalized(), across(-along.y, along.x);
        carried += line[i - 1].distance(line[i]);
        if (carried < step && i + 1 < line.size()) continue;
        carried = 0;
        out.push_back(line[i] + across * (k % 4 == 1 ? sway : k % 4 == 3 ? -sway : 0.0f));
        ++k;
    }
    if (!out.empty()) out.insert(out.begin(), line.front());
    return out;
}

class TracingEveryCharacter : public curiola::test::TracingVerdicts {
protected:
    // The character picture's sprite as its quiz sets it up (null when it cannot be read).
    static TraceableSprite* character(const std::string& picture) {
        TraceableSprite* sprite = nullptr;
        if (picture.rfind("common/tracing/", 0) == 0) {
            float scale = 1.0f;
            sprite = TraceableSprite::createTraceableSprite(picture, scale);
            if (sprite) QvApp::Quiz::Tracing::applyTracingParameters(sprite);
        } else if (picture.find("alphabet_set19/") != std::string::npos) {
            float scale = 1.0f;
            sprite = TraceableSprite::createTraceableSprite(picture, scale);
            if (sprite) {
                const float fit = std::min(1.0f, sprite->getContentSize().height / 150.0f);
                sprite->setallowedDeviation(std::max(2, static_cast<int>(std::lround(12.0f * fit))));
                sprite->setFrontWindow(14);
                sprite->setAllowedDeviationBuffer(static_cast<int>(std::lround(15.0f * fit)));
            }
        } else {
            sprite = QvApp::Quiz::createBoardTracingSprite(picture);
        }
        if (!sprite) return nullptr;
        sprite->isDrawing = false;
        sprite->setTestingActive();
        sprite->setPointMatcherActive();
        return sprite;
    }

    // One finger stroke in the sprite's points, through its touch handlers (the sprite at the
    // window's origin at scale 1: its points are the window's). True when it accepts the character.
    bool stroke(TraceableSprite* sprite, const Line& line) {
        const int before = accepted;
        auto* director = cocos2d::Director::getInstance();
        cocos2d::Touch touch;
        auto put = [&](const Vec2& p) {
            const Vec2 view = director->convertToUI(sprite->convertToWorldSpace(p));
            touch.setTouchInfo(0, view.x, view.y);
        };
        put(line.front());
        sprite->onTouchesBegan({&touch}, nullptr);
        for (size_t i = 1; i < line.size(); ++i) {
            put(line[i]);
            sprite->onTouchesMoved({&touch}, nullptr);
        }
        sprite->onTouchesEnded({&touch}, nullptr);
        return accepted > before;
    }
};

// The tracing characters of the pack: every picture with stroke data beside it.
std::vector<std::string> tracingPictures() {
    std::vector<std::string> out;
    const std::filesystem::path root = curiola::test::binaryDir() + "/Resources/ipad";
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
        const std::string path = entry.path().string();
        const std::string suffix = ".strokes.json";
        if (path.size() <= suffix.size() || path.compare(path.size() - suffix.size(), suffix.size(), suffix) != 0)
            continue;
        const std::string relative = std::filesystem::relative(entry.path(), root).string();
        out.push_back(relative.substr(0, relative.size() - suffix.size()) + ".png");
    }
    std::sort(out.begin(), out.end());
    return out;
}

// Finger steps of about 20 pixels on a 1366-wide window (8 points), swaying 1.5 points.
constexpr float kFingerStep = 8.0f;
constexpr float kSway = 1.5f;

// The finger's lines that write each stroke of the stroke data, in its order.
std::vector<std::vector<Line>> fingerStrokes(const std::string& picture, const cocos2d::Size& size, const Drawn& drawn,
                                             int& off) {
    // The outlined shapes are traced just inside their edge, not along a band's middle.
    const bool edge = picture.find("shape_2/") != std::string::npos || picture.find("shape_set") != std::string::npos;
    std::vector<std::vector<Line>> out;
    for (const Line& data : strokeData(picture, size)) {
        out.emplace_back();
        for (const Line& piece : (edge ? std::vector<Line>{data} : asWritten(data)))
            out.back().push_back(
                fingerLine(edge ? resampled(piece, 1.0f) : onTheMiddle(piece, drawn, off), kFingerStep, kSway));
    }
    return out;
}

// Found by the check on its first run, not mended yet (see the lists' use below).
const std::vector<std::string> kNotAcceptedYet = {
    "common/numbers/number_set28/3.png",        "common/numbers/number_set28/9.png",
    "common/tracing/cursive_alphabets/p.png",   "common/tracing/cursive_alphabets_2/c.png",
    "common/tracing/cursive_alphabets_2/g.png", "common/tracing/cursive_alphabets_2/w.png",
    "common/tracing/cursive_alphabets_2/z.png", "common/tracing/numbers/9.png"};
const std::vector<std::string> kOffTheBandYet = {
    "common/tracing/cursive_alphabets/f.png",   "common/tracing/cursive_alphabets/g.png",
    "common/tracing/cursive_alphabets/l.png",   "common/tracing/cursive_alphabets/p.png",
    "common/tracing/cursive_alphabets/w.png",   "common/tracing/cursive_alphabets/y.png",
    "common/tracing/cursive_alphabets/z.png",   "common/tracing/cursive_alphabets_2/b.png",
    "common/tracing/cursive_alphabets_2/c.png", "common/tracing/cursive_alphabets_2/d.png",
    "common/tracing/cursive_alphabets_2/f.png", "common/tracing/cursive_alphabets_2/g.png",
    "common/tracing/cursive_alphabets_2/h.png", "common/tracing/cursive_alphabets_2/i.png",
    "common/tracing/cursive_alphabets_2/k.png", "common/tracing/cursive_alphabets_2/m.png",
    "common/tracing/cursive_alphabets_2/n.png", "common/tracing/cursive_alphabets_2/p.png",
    "common/tracing/cursive_alphabets_2/q.png", "common/tracing/cursive_alphabets_2/r.png",
    "common/tracing/cursive_alphabets_2/s.png", "common/tracing/cursive_alphabets_2/u.png",
    "common/tracing/cursive_alphabets_2/v.png", "common/tracing/cursive_alphabets_2/y.png"};
const std::vector<std::string> kAcceptedBesideYet = {"common/numbers/number_set28/1.png"};

TEST_F(TracingEveryCharacter, TracedOnceAlongTheMiddleOfWhatIsDrawnItIsAccepted) {
    const std::vector<std::string> pictures = tracingPictures();
    ASSERT_GT(pictures.size(), 200u) << "the pack's tracing characters are missing";
    std::vector<std::string> notAccepted, offTheBand, acceptedBeside;
    for (const std::string& picture : pictures) {
        // TRACE_ONLY=<part of a picture's path> traces only those pictures, printing each stroke's verdicts.
        const char* only = std::getenv("TRACE_ONLY");
        if (only && picture.find(only) == std::string::npos) continue;
        TraceableSprite* sprite = character(picture);
        ASSERT_NE(sprite, nullptr) << picture;
        sprite->retain();
        const cocos2d::Size size = sprite->getContentSize();
        const Drawn drawn = drawnBand(picture, size.width);
        ASSERT_FALSE(drawn.band.empty()) << picture;
        int off = 0;
        std::vector<Line> strokes;
        for (const std::vector<Line>& lines : fingerStrokes(picture, size, drawn, off))
            strokes.insert(strokes.end(), lines.begin(), lines.end());
        if (off > 0) offTheBand.push_back(picture);
        accepted = refused = 0;
        bool done = false;
        for (const Line& s : strokes) {
            done = stroke(sprite, s) || done;
            if (only)
                std::printf("%s: stroke (%.0f, %.0f) to (%.0f, %.0f), %zu points: accepted %d, refused %d\n",
                            picture.c_str(), s.front().x, s.front().y, s.back().x, s.back().y, s.size(), accepted,
                            refused);
        }
        if (!done || accepted != 1) notAccepted.push_back(picture);
        // The same strokes well beside the character (down and to the right of it) draw nothing of it.
        const float shift = 2.5f * 12.0f * std::min(1.0f, size.height / 150.0f);
        accepted = 0;
        for (const Line& s : strokes) {
            Line beside;
            for (const Vec2& p : s) beside.push_back(p + Vec2(shift, -shift));
            stroke(sprite, beside);
        }
        if (accepted > 0) acceptedBeside.push_back(picture);
        sprite->release();
    }
    // What the check found on its first run and is not mended yet: each list is checked both ways,
    // so a character that comes right must leave it and a new fault fails.
    auto differs = [](const std::vector<std::string>& found, const std::vector<std::string>& known) {
        std::string out;
        for (const std::string& n : found)
            if (std::find(known.begin(), known.end(), n) == known.end()) out += "\n  new: " + n;
        for (const std::string& n : known)
            if (std::find(found.begin(), found.end(), n) == found.end()) out += "\n  now right: " + n;
        return out;
    };
    EXPECT_EQ(differs(notAccepted, kNotAcceptedYet), "") << "characters traced along their middle, not accepted";
    EXPECT_EQ(differs(offTheBand, kOffTheBandYet), "") << "stroke data off the drawn character";
    EXPECT_EQ(differs(acceptedBeside, kAcceptedBesideYet), "") << "traced beside the character, accepted";
}

// Going round the bowl of the small a as a child goes round it, along the middle of its band or out
// by its edge on the stem's side, either way, once or on past where the ring began, passes the
// stem's short foot but does not write the a; the stem then traced down from its top does.
TEST_F(TracingEveryCharacter, GoingRoundTheBowlOfAnADoesNotWriteIt) {
    const std::string picture = "common/tracing/small_alphabets/a.png";
    struct Ring {
        Vec2 centre;
        float rx, ry;
        int way;  // 1: anticlockwise
        float turns;
    };
    const Ring rings[] = {{{73, 75}, 21, 25, 1, 1.0f},  {{73, 75}, 21, 25, -1, 1.15f}, {{76, 75}, 21, 25, 1, 1.15f},
                          {{76, 75}, 21, 25, -1, 1.0f}, {{76, 75}, 24, 25, 1, 1.0f},   {{76, 75}, 24, 25, -1, 1.15f},
                          {{73, 72}, 21, 28, 1, 1.15f}, {{73, 72}, 21, 28, -1, 1.0f}};
    TraceableSprite* sprite = character(picture);
    ASSERT_NE(sprite, nullptr);
    sprite->retain();
    int off = 0;
    const std::vector<std::vector<Line>> strokes =
        fingerStrokes(picture, sprite->getContentSize(), drawnBand(picture, sprite->getContentSize().width), off);
    ASSERT_EQ(strokes.size(), 2u) << "the bowl and the stem";
    for (const Ring& r : rings) {
        sprite->clearTrace();
        accepted = 0;
        Line ring;
        const int n = static_cast<int>(std::lround(40 * r.turns));
        for (int i = 0; i <= n; ++i) {
            const float a = 0.8f + static_cast<float>(r.way) * 2 * 3.14159265f * r.turns * static_cast<float>(i) / 40;
            ring.push_back(r.centre + Vec2(r.rx * std::cos(a), r.ry * std::sin(a)));
        }
        char name[96];
        std::snprintf(name, sizeof name, "a ring round (%.0f, %.0f), %.0f by %.0f, way %d, %.2f turns", r.centre.x,
                      r.centre.y, r.rx, r.ry, r.way, r.turns);
        EXPECT_FALSE(stroke(sprite, ring)) << name << " writes the a";
        bool written = false;
        for (const Line& s : strokes[1]) written = stroke(sprite, s) || written;
        EXPECT_TRUE(written) << name << ", then the stem: not the a";
    }
    sprite->release();
}

}  // namespace
