// The free-play rows: the ice-cream truck (intro, the station's order of steps with the taps it
// refuses, the bottles that look ready only when a syrup may pour, every control acting when tapped
// or drawn greyed, the reward, replays and the third
// play going back) and the queen (an option of every tab, the eyebrows following the eyes, each
// earrings option one pair that she wears on both ears), each opened by its node key and played by taps.

#include <algorithm>
#include <climits>
#include <map>
#include <memory>

#include "PagePlay.h"
#include "ScreenPixels.h"

#include "2d/Node.h"
#include "base/Director.h"
#include "dom/DomUtils.h"
#include "Playfold/IceCreamTruckActivityLayer.h"
#include "services/Navigator.h"

namespace curiola::games {

namespace {

const char* const kGroup = "activity_page";
const char* const kNegative = "negative_ding_1";

// A tap the station refuses: the negative sound, and `unchanged` still holds.
void expectRefused(GameSession& s, const std::string& selector, const std::function<bool()>& unchanged) {
    s.clearSounds();
    ASSERT_TRUE(s.tapNode(selector)) << selector;
    s.step(2);
    EXPECT_TRUE(s.soundAskedFor(kNegative)) << selector << " is refused with the negative sound";
    EXPECT_TRUE(unchanged()) << selector << " changes nothing";
}

QvApp::Playfold::IceCreamTruckActivityLayer* truckLayer(GameSession& s) {
    return dynamic_cast<QvApp::Playfold::IceCreamTruckActivityLayer*>(s.find("IceCreamTruckActivityLayer"));
}

// Waits through the intro (the truck drives in, the boy dreams) to the station.
bool reachStation(GameSession& s) { return s.skipWaitingUntil([&] { return showing(s, "shelfOption_cones"); }, 15.0f); }

// A container and one scoop, then done: the shortest ice cream.
void quickIceCream(GameSession& s) {
    ASSERT_TRUE(reachStation(s));
    ASSERT_TRUE(s.tapNode("trayItem_tray_cone"));
    ASSERT_TRUE(s.tapNode("shelfOption_scoops"));
    ASSERT_TRUE(s.tapNode("trayItem_scoop_3"));
    ASSERT_TRUE(s.tapNode("doneButton"));
}

// The truck, stopped, stands on the ground with both tyres: just below each tyre's lowest point
// the picture shows the ground (or its darker top edge), as under the middle of the window's foot.
void expectTheTruckOnBothTyres(GameSession& s) {
    cocos2d::Node* truck = s.find("truck");
    ASSERT_NE(truck, nullptr);
    ScreenPixels frame;
    ASSERT_TRUE(frame.capture(s, kGroup, "IceCream_truck"));
    auto pixel = [&](const cocos2d::Vec2& point) {
        const cocos2d::Vec2 at = ScreenPixels::pixelOf(point);
        return frame.at(static_cast<int>(at.x), static_cast<int>(at.y));
    };
    const cocos2d::Vec2 origin = cocos2d::Director::getInstance()->getVisibleOrigin();
    const cocos2d::Size size = cocos2d::Director::getInstance()->getVisibleSize();
    const cocos2d::Color4B ground = pixel(cocos2d::Vec2(origin.x + size.width / 2, origin.y + 4.0f));
    const cocos2d::Color4B edge(ground.r * 0.85f, ground.g * 0.85f, ground.b * 0.85f, 255);
    int tyres = 0;
    for (cocos2d::Node* tyre : truck->getChildren()) {
        ++tyres;
        const cocos2d::Rect box = screenBox(tyre);
        const cocos2d::Color4B under = pixel(cocos2d::Vec2(box.getMidX(), box.getMinY() - 2.0f / ScreenPixels::pixelsPerPoint()));
        EXPECT_LT(std::min(ScreenPixels::distance(under, ground), ScreenPixels::distance(under, edge)), 30)
            << "the tyre at x " << box.getMidX() << " floats: (" << int(under.r) << ", " << int(under.g) << ", " << int(under.b)
            << ") under its foot";
    }
    EXPECT_EQ(tyres, 2);
}

// How vivid the syrup bottles look: the mean colourfulness (strongest channel less weakest) of the
// pixels in their boxes. A bottle that may not pour stands greyed and faded, far less vivid.
float bottlesVividness(GameSession& s, const std::string& shot) {
    ScreenPixels frame;
    if (!frame.capture(s, kGroup, shot)) return -1.0f;
    long sum = 0, pixels = 0;
    for (const char* flavour : {"greenapple", "orange", "strawberry"}) {
        cocos2d::Node* bottle = s.find(std::string("syrupOption_") + flavour);
        if (!bottle) return -1.0f;
        const ScreenPixels::Box box = ScreenPixels::boxOf(screenBox(bottle));
        for (int y = box.top; y < box.bottom; ++y)
            for (int x = box.left; x < box.right; ++x) {
                const cocos2d::Color4B c = frame.at(x, y);
                sum += std::max({c.r, c.g, c.b}) - std::min({c.r, c.g, c.b});
                ++pixels;
            }
    }
    return pixels ? static_cast<float>(sum) / pixels : -1.0f;
}

// The first scoop sits on its container with nothing of the container drawn over it: a row a quarter
// of the way up its middle shows the same colour as a row higher up it, not the container's rim.
void expectTheScoopWhole(GameSession& s, const std::string& shot) {
    cocos2d::Node* scoop = s.find("portion_1");
    ASSERT_NE(scoop, nullptr);
    ScreenPixels frame;
    ASSERT_TRUE(frame.capture(s, kGroup, shot));
    const cocos2d::Rect box = screenBox(scoop);
    auto meanAlong = [&](float share) {
        long r = 0, g = 0, b = 0, n = 0;
        for (float x = box.getMinX() + 0.35f * box.size.width; x <= box.getMaxX() - 0.35f * box.size.width; x += 0.5f) {
            const cocos2d::Vec2 at = ScreenPixels::pixelOf(cocos2d::Vec2(x, box.getMinY() + share * box.size.height));
            const cocos2d::Color4B c = frame.at(static_cast<int>(at.x), static_cast<int>(at.y));
            r += c.r;
            g += c.g;
            b += c.b;
            ++n;
        }
        if (!n) return cocos2d::Color4B();
        return cocos2d::Color4B(static_cast<uint8_t>(r / n), static_cast<uint8_t>(g / n), static_cast<uint8_t>(b / n), 255);
    };
    const cocos2d::Color4B low = meanAlong(0.25f), high = meanAlong(0.6f);
    EXPECT_LT(ScreenPixels::distance(low, high), 40)
        << "the scoop's lower part shows (" << int(low.r) << ", " << int(low.g) << ", " << int(low.b) << "), its upper part ("
        << int(high.r) << ", " << int(high.g) << ", " << int(high.b) << "): the container is drawn over it";
}

void buildIceCream(GameSession& s) {
    ASSERT_NE(s.waitForNode("truck"), nullptr) << "the truck drives in";
    EXPECT_TRUE(s.skipWaitingUntil([&] { return showing(s, "thoughtCloud") && showing(s, "boy"); }, 10.0f)) << "the boy dreams";
    expectTheTruckOnBothTyres(s);
    ASSERT_TRUE(reachStation(s));
    EXPECT_EQ(s.find("truck"), nullptr) << "the intro is cleared";
    EXPECT_NE(s.find("coneDiv"), nullptr) << "the tray shows the containers first";
    EXPECT_TRUE(s.screenshot(kGroup, "IceCream_station"));
    const float bottlesBeforeScoop = bottlesVividness(s, "IceCream_bottles_asleep");

    // Before a container: only the cones act; done sleeps.
    for (const char* option : {"shelfOption_scoops", "shelfOption_fruits", "shelfOption_topings", "softyOption_brown", "syrupOption_orange"})
        expectRefused(s, option, [&] { return s.find("coneDiv") && !s.find("waffle") && !s.find("cone") && !s.find("cup"); });
    ASSERT_TRUE(s.tapNode("doneButton"));
    s.step(2);
    EXPECT_EQ(s.find("rewardScreen"), nullptr) << "done waits for the first portion";

    // Containers swap until the first portion.
    ASSERT_TRUE(s.tapNode("trayItem_tray_cups"));
    EXPECT_NE(s.find("cup"), nullptr);
    ASSERT_TRUE(s.tapNode("trayItem_tray_waffle"));
    EXPECT_EQ(s.find("cup"), nullptr);
    ASSERT_NE(s.find("waffle"), nullptr);
    expectRefused(s, "shelfOption_cones", [&] { return s.find("coneDiv") != nullptr; });

    // Scoop, syrup, scoop, fruit, topping, soft serve.
    ASSERT_TRUE(s.tapNode("shelfOption_scoops"));
    ASSERT_NE(s.find("scoopsDiv"), nullptr);
    ASSERT_TRUE(s.tapNode("trayItem_scoop_2"));
    EXPECT_TRUE(s.soundAskedFor("activities/icecream_activity/scoop.mp3"));
    ASSERT_NE(s.find("portion_1"), nullptr);
    expectTheScoopWhole(s, "IceCream_scoop_on_waffle");
    // The bottles look ready just when a syrup may pour: over the scoop just placed.
    const float bottlesReady = bottlesVividness(s, "IceCream_bottles_ready");
    EXPECT_LT(bottlesBeforeScoop, bottlesReady * 0.7f) << "before a scoop the bottles look as ready as after it";
    ASSERT_TRUE(s.tapNode("syrupOption_strawberry"));
    s.skipWaiting(4.5f);
    cocos2d::Node* syrup = s.find("syrup");
    ASSERT_NE(syrup, nullptr);
    EXPECT_EQ(syrup->getParent(), s.find("portion_1"));
    EXPECT_EQ(syrup->getOpacity(), 255) << "the poured syrup shows once the pour ends";
    ASSERT_TRUE(s.tapNode("trayItem_scoop_4"));
    ASSERT_NE(s.find("portion_2"), nullptr);
    ASSERT_TRUE(s.tapNode("shelfOption_fruits"));
    ASSERT_TRUE(s.tapNode("trayItem_fruits_kiwi"));
    ASSERT_TRUE(s.tapNode("trayItem_fruits_strawberry"));
    EXPECT_EQ(s.findAll("fruit").size(), 1u) << "a second fruit replaces the first";
    EXPECT_EQ(s.find("fruit")->getParent(), s.find("portion_2"));
    ASSERT_TRUE(s.tapNode("shelfOption_topings"));
    ASSERT_TRUE(s.tapNode("trayItem_topping_sprinkles"));
    EXPECT_TRUE(s.soundAskedFor("activities/icecream_activity/sprinkle.mp3"));
    EXPECT_LT(bottlesVividness(s, "IceCream_bottles_after_topping"), bottlesReady * 0.7f)
        << "after a topping no syrup pours, yet the bottles look ready";
    expectRefused(s, "syrupOption_orange", [&] { return s.findAll("syrup").size() == 1u; });
    ASSERT_TRUE(s.tapNode("softyOption_red"));
    ASSERT_NE(s.find("portion_3"), nullptr) << "soft serve is the third portion";
    s.skipWaiting(8.0f);  // it fills under the dispenser and comes back
    expectRefused(s, "syrupOption_greenapple", [&] { return s.findAll("syrup").size() == 1u; });
    expectRefused(s, "softyOption_green", [&] { return !s.find("portion_4"); });
    expectRefused(s, "shelfOption_scoops", [&] { return s.find("toppingsDiv") && !s.find("portion_4"); });
    auto* layer = truckLayer(s);
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(layer->getScoopCount(), 3);
    EXPECT_EQ(layer->getContentType(), "softy");
    EXPECT_TRUE(s.screenshot(kGroup, "IceCream_built"));

    ASSERT_TRUE(s.tapNode("doneButton"));
    EXPECT_TRUE(s.soundAskedFor("activities/icecream_activity/done_button.mp3"));
    EXPECT_TRUE(s.skipWaitingUntil([&] { return showing(s, "replayButton"); }, 5.0f)) << "the first play offers a replay";
    cocos2d::Node* card = s.find("rewardScreen");
    ASSERT_NE(card, nullptr);
    // The card shows the child's own ice cream: the waffle cone with its three portions, fruit and
    // topping stands on it, drawn over it.
    for (const char* part : {"waffle", "portion_1", "portion_2", "portion_3", "fruit", "topping"}) {
        cocos2d::Node* node = s.find(part);
        ASSERT_NE(node, nullptr) << part;
        EXPECT_TRUE(showing(s, part)) << part;
        EXPECT_TRUE(screenBox(card).containsPoint(GameSession::centreOf(node))) << part << " is not on the card";
        EXPECT_TRUE(s.drawnAbove(node, card)) << part << " is hidden under the card";
    }
    EXPECT_TRUE(s.screenshot(kGroup, "IceCream_reward"));
}

// How a station control is drawn: `colour`, how much more colourful the pixels in its box are than
// those of a band just round it (the tray, shelf or wall it stands on), and `strength`, the mean
// distance of its pixels from their mean colour (its own outlines and highlights). Drawn greyed and
// faded, it shows hardly more colour than what lies round it, and far less of itself.
struct Drawn {
    float colour = 0, strength = 0;
};
Drawn drawnLook(const ScreenPixels& frame, cocos2d::Node* control) {
    const ScreenPixels::Box box = ScreenPixels::boxOf(screenBox(control));
    auto chroma = [](const cocos2d::Color4B& c) { return std::max({c.r, c.g, c.b}) - std::min({c.r, c.g, c.b}); };
    constexpr int kBand = 3;
    long inside = 0, round = 0, n = 0, m = 0, r = 0, g = 0, b = 0;
    for (int y = box.top - kBand; y < box.bottom + kBand; ++y)
        for (int x = box.left - kBand; x < box.right + kBand; ++x) {
            const cocos2d::Color4B c = frame.at(x, y);
            if (x < box.left || x >= box.right || y < box.top || y >= box.bottom) {
                round += chroma(c), ++m;
                continue;
            }
            inside += chroma(c), ++n;
            r += c.r, g += c.g, b += c.b;
        }
    Drawn d;
    if (!n || !m) return d;
    d.colour = static_cast<float>(inside) / n - static_cast<float>(round) / m;
    const cocos2d::Color4B mean(static_cast<uint8_t>(r / n), static_cast<uint8_t>(g / n), static_cast<uint8_t>(b / n), 255);
    long spread = 0;
    for (int y = box.top; y < box.bottom; ++y)
        for (int x = box.left; x < box.right; ++x) spread += ScreenPixels::distance(frame.at(x, y), mean);
    d.strength = static_cast<float>(spread) / n;
    return d;
}

// What each control showed just before each tap, and whether the tap acted.
struct TapSeen {
    Drawn look;
    bool acted;
};
using TapsSeen = std::map<std::string, std::vector<TapSeen>>;

// The lid over the tray's empty place: the one thing in the tray that is not one of its items.
cocos2d::Node* trayLid(GameSession& s) {
    cocos2d::Node* tray = s.find("tray");
    if (!tray) return nullptr;
    for (cocos2d::Node* group : tray->getChildren())
        for (cocos2d::Node* place : group->getChildren())
            if (QvApp::Common::DomUtils::getSelector(place).rfind("trayItem_", 0) != 0) return place;
    return nullptr;
}

// A child's tap on a station control (a shelf option, a tray item or lid, a dispenser button, a
// bottle): it acts when no negative sound comes and a sound or a change on screen does. Then the
// station settles.
void tapJudged(GameSession& s, const std::string& selector, TapsSeen& seen) {
    SCOPED_TRACE(selector);
    cocos2d::Node* control = selector == "trayLid" ? trayLid(s) : s.find(selector);
    ASSERT_NE(control, nullptr);
    ScreenPixels before, after;
    ASSERT_TRUE(before.capture(s, kGroup, "IceCream_before_tap"));
    const Drawn look = drawnLook(before, control);
    s.clearSounds();
    ASSERT_TRUE(s.tapNode(control));
    s.step(2);
    ASSERT_TRUE(after.capture(s, kGroup, "IceCream_after_tap"));
    int changed = 0;
    for (int y = 0; y < before.height(); ++y)
        for (int x = 0; x < before.width(); ++x) changed += ScreenPixels::distance(before.at(x, y), after.at(x, y)) > 30 ? 1 : 0;
    const bool acted = !s.soundAskedFor(kNegative) && (!s.harness().soundsAskedFor().empty() || changed > 50);
    seen[selector].push_back({look, acted});
    s.skipWaiting(8.0f);  // a soft serve fills, a syrup pours
}

// A control that looked ready acted: where it would not act it showed at most this share of the
// colour it shows where it does. A lid never acts: its picture (a light face with a dark handle)
// drawn at full strength stands out about 67; greyed and faded, about 42.
constexpr float kAsleepShare = 0.5f;
constexpr float kLidAwake = 55.0f;

void expectEachActsOrLooksAsleep(const TapsSeen& seen) {
    for (const auto& [selector, taps] : seen) {
        float leastActing = 1e9f;
        for (const TapSeen& t : taps)
            if (t.acted) leastActing = std::min(leastActing, t.look.colour);
        for (const TapSeen& t : taps) {
            if (t.acted) continue;
            if (selector == "trayLid") {
                EXPECT_LT(t.look.strength, kLidAwake) << "the tray's lid looks like a button (drawn at " << t.look.strength << "), yet does nothing";
            } else if (leastActing < 1e9f) {
                EXPECT_LT(t.look.colour, kAsleepShare * leastActing) << selector << " looked ready (colour " << t.look.colour << ", "
                                                                     << leastActing << " where it acts), yet did not act";
            }
        }
    }
}

// Every tab and every tray button (and the dispenser's buttons and the bottles), tapped at moments
// of two plays where it acts and where it may not: a soft serve first, the cones left in the tray;
// then scoops up to the third. Each either acts when tapped or is drawn greyed at that moment.
void everyControlActsOrLooksAsleep(GameSession& s) {
    TapsSeen seen;
    ASSERT_TRUE(reachStation(s));
    s.skipWaiting(1.0f);
    for (const char* selector : {"shelfOption_scoops", "shelfOption_fruits", "shelfOption_topings", "trayLid", "softyOption_brown",
                                 "syrupOption_orange", "trayItem_tray_cups", "trayItem_tray_waffle", "shelfOption_cones",
                                 "softyOption_green", "trayItem_tray_cone", "trayLid", "shelfOption_scoops", "syrupOption_greenapple",
                                 "softyOption_red", "shelfOption_fruits", "trayItem_fruits_kiwi", "trayLid", "shelfOption_topings",
                                 "trayItem_topping_rolls"})
        tapJudged(s, selector, seen);
    EXPECT_TRUE(s.screenshot(kGroup, "IceCream_greyed_after_softy"));
    ASSERT_TRUE(s.tapNode("doneButton"));
    ASSERT_TRUE(s.skipWaitingUntil([&] { return showing(s, "replayButton"); }, 5.0f));
    truckLayer(s)->setName("playLeft");
    ASSERT_TRUE(s.tapNode("replayButton"));
    ASSERT_TRUE(s.skipWaitingUntil([&] { return !s.find("playLeft") && truckLayer(s); }, 3.0f));
    ASSERT_TRUE(reachStation(s));
    s.skipWaiting(1.0f);
    for (const char* selector : {"trayItem_tray_cone", "shelfOption_scoops", "trayItem_scoop_1", "syrupOption_strawberry", "trayItem_scoop_2",
                                 "trayItem_scoop_3", "trayItem_scoop_4", "shelfOption_scoops", "softyOption_brown", "syrupOption_orange",
                                 "shelfOption_fruits", "trayItem_fruits_blueberry", "syrupOption_greenapple", "shelfOption_cones"})
        tapJudged(s, selector, seen);
    EXPECT_TRUE(s.screenshot(kGroup, "IceCream_greyed_after_scoops"));
    expectEachActsOrLooksAsleep(seen);
}

// Play 2 replays, play 3 (the third of the cycle) goes back by itself at its end.
void replayToTheThirdPlay(GameSession& s) {
    using QvApp::Playfold::IceCreamTruckActivityLayer;
    EXPECT_EQ(IceCreamTruckActivityLayer::playOfCycle(), 1u);
    cocos2d::Node* first = truckLayer(s);
    first->setName("playLeft");
    ASSERT_TRUE(s.tapNode("replayButton"));
    ASSERT_TRUE(s.skipWaitingUntil([&] { return !s.find("playLeft") && truckLayer(s); }, 3.0f)) << "replay builds a fresh play";
    EXPECT_EQ(IceCreamTruckActivityLayer::playOfCycle(), 2u);
    quickIceCream(s);
    EXPECT_TRUE(s.skipWaitingUntil([&] { return showing(s, "replayButton"); }, 5.0f)) << "the second play offers a replay";
    truckLayer(s)->setName("playLeft");
    ASSERT_TRUE(s.tapNode("replayButton"));
    ASSERT_TRUE(s.skipWaitingUntil([&] { return !s.find("playLeft") && truckLayer(s); }, 3.0f));
    EXPECT_EQ(IceCreamTruckActivityLayer::playOfCycle(), 0u) << "the third play of the cycle";
    quickIceCream(s);
    EXPECT_TRUE(s.skipWaitingUntil([&] { return !truckLayer(s); }, 6.0f)) << "the third play goes back with no replay";
    EXPECT_EQ(IceCreamTruckActivityLayer::playOfCycle(), 0u);
}

// ---- the queen

struct QueenTabCase {
    int tab;
    const char* panel;
    int option;
    const char* kind;
};
const QueenTabCase kQueenTabs[] = {
    {2, "crownDiv", 3, "crown"},     {3, "earringDiv", 5, "earring"}, {4, "necklaceDiv", 4, "necklace"},
    {6, "lipsDiv", 8, "lips"},       {1, "hairDiv", 2, "hair"},       {5, "eyesDiv", 6, "eyes"},
};

std::string partId(const std::string& kind, int k) { return "rws202_q_" + kind + "_" + std::to_string(k); }

// The earrings tab: each option's picture shows one pair (its two earrings nearer each other than
// either is to an earring of another option), and the queen wears that pair, one colour on both ears.
void earringsInPairs(GameSession& s) {
    constexpr int kOptions = 6;
    constexpr int kSameColour = 40;
    ASSERT_TRUE(s.tapNode("button_3"));
    ASSERT_NE(s.find("earringDiv"), nullptr);
    std::vector<cocos2d::Color4B> worn;
    ScreenPixels frame;
    for (int k = 1; k <= kOptions; ++k) {
        SCOPED_TRACE("earrings " + std::to_string(k));
        ASSERT_TRUE(s.tapNode("earringDiv_option_" + std::to_string(k)));
        s.step(2);
        cocos2d::Node* pair = s.find(partId("earring", k));
        ASSERT_NE(pair, nullptr);
        ASSERT_TRUE(frame.capture(s, kGroup, "Queen_earrings"));
        // The ears are at the two ends of the pair the queen wears.
        const ScreenPixels::Box box = ScreenPixels::boxOf(screenBox(pair));
        const int y = (box.top + box.bottom) / 2, inset = (box.right - box.left) * 8 / 100;
        const cocos2d::Color4B left = frame.at(box.left + inset, y), right = frame.at(box.right - inset, y);
        EXPECT_LT(ScreenPixels::distance(left, right), kSameColour) << "she wears two earrings that do not match";
        worn.push_back(left);
    }

    // Along the line through an option's middle, the runs of pixels of each worn colour.
    struct Run {
        int from, to, option;
    };
    const ScreenPixels::Box panel = ScreenPixels::boxOf(screenBox(s.find("earringDiv")));
    for (int k = 1; k <= kOptions; ++k) {
        SCOPED_TRACE("option " + std::to_string(k));
        const ScreenPixels::Box cell = ScreenPixels::boxOf(screenBox(s.find("earringDiv_option_" + std::to_string(k))));
        const int y = (cell.top + cell.bottom) / 2;
        std::vector<Run> runs;
        for (int x = panel.left; x < panel.right; ++x) {
            int option = 0;
            for (int j = 1; j <= kOptions; ++j)
                if (ScreenPixels::distance(frame.at(x, y), worn[j - 1]) < kSameColour) option = j;
            if (!option) continue;
            if (!runs.empty() && runs.back().option == option && x - runs.back().to <= 3)
                runs.back().to = x;
            else
                runs.push_back({x, x, option});
        }
        std::vector<size_t> own;
        for (size_t i = 0; i < runs.size(); ++i)
            if (runs[i].option == k) own.push_back(i);
        ASSERT_EQ(own.size(), 2u) << "the option shows a pair of the colour she wears";
        for (size_t i : own) {
            EXPECT_TRUE(runs[i].from >= cell.left && runs[i].to <= cell.right) << "an earring of the option lies outside it";
            const int before = i > 0 ? runs[i].from - runs[i - 1].to : INT_MAX;
            const int after = i + 1 < runs.size() ? runs[i + 1].from - runs[i].to : INT_MAX;
            const size_t nearest = before < after ? i - 1 : i + 1;
            EXPECT_EQ(runs[nearest].option, k) << "an earring at x " << runs[i].from << " lies nearer to one of option "
                                               << runs[nearest].option << " than to its partner";
        }
    }
}

void dressTheQueen(GameSession& s) {
    ASSERT_NE(s.waitForNode("hairDiv"), nullptr) << "the hair options show first";
    ASSERT_NE(s.find("queen"), nullptr);
    for (const auto& [kind, k] : std::vector<std::pair<std::string, int>>{
             {"crown", 1}, {"earring", 1}, {"eyebrows", 1}, {"eyes", 1}, {"hair", 4}, {"lips", 1}, {"necklace", 1}})
        EXPECT_TRUE(showing(s, partId(kind, k))) << "she starts in " << partId(kind, k);
    EXPECT_TRUE(s.screenshot(kGroup, "Queen_start"));

    for (const QueenTabCase& c : kQueenTabs) {
        SCOPED_TRACE(c.panel);
        ASSERT_TRUE(s.tapNode("button_" + std::to_string(c.tab)));
        ASSERT_NE(s.find(c.panel), nullptr) << "the tab shows its options";
        const std::string option = std::string(c.panel) + "_option_" + std::to_string(c.option);
        ASSERT_TRUE(s.tapNode(option));
        EXPECT_TRUE(showing(s, partId(c.kind, c.option)));
        int worn = 0;
        for (int k = 1; k <= 8; ++k) worn += s.find(partId(c.kind, k)) ? 1 : 0;
        EXPECT_EQ(worn, 1) << "one " << c.kind << " at a time";
    }
    EXPECT_TRUE(showing(s, partId("eyebrows", 6))) << "the eyebrows follow the eyes";
    EXPECT_EQ(s.find(partId("eyebrows", 1)), nullptr);

    // The shown tab again rebuilds its panel.
    s.find("eyesDiv")->setName("panelBefore");
    ASSERT_TRUE(s.tapNode("button_5"));
    EXPECT_NE(s.find("eyesDiv"), nullptr);
    EXPECT_EQ(s.find("panelBefore"), nullptr) << "the panel is built anew";
    EXPECT_TRUE(s.screenshot(kGroup, "Queen_dressed"));
    earringsInPairs(s);
}

Step leftByBack(const std::string& layerName) {
    return [layerName](GameSession& s) {
        ASSERT_TRUE(s.tapNode("activityNavigationBack"));
        EXPECT_TRUE(s.skipWaitingUntil([&] { return s.find(layerName) == nullptr; }, 3.0f)) << "back leaves";
    };
}

}  // namespace

std::vector<QuizPlay> creativeRows() {
    QuizPlay iceCream = activityPlay(kIceCreamTruck, kGroup, buildIceCream, replayToTheThirdPlay, 5);
    iceCream.setUp = [] { QvApp::Playfold::IceCreamTruckActivityLayer::resetPlayCycle(); };
    QuizPlay controls = activityPlay(kIceCreamTruck, kGroup, everyControlActsOrLooksAsleep, leftByBack("IceCreamTruckActivityLayer"), 5);
    controls.name = "IceCreamTruckActivityLayer_controls";
    controls.setUp = iceCream.setUp;
    return {iceCream, controls, activityPlay(kQueenMakeup, kGroup, dressTheQueen, leftByBack("QueenMakeupActivityLayer"), 5)};
}

}  // namespace curiola::games
