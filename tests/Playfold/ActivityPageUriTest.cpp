// The activity page's link as its manager reads it: the activity's name and its one parameter
// out of "params={key=value}", written by activityPageUri and read back unchanged.

#include <gtest/gtest.h>

#include "../fuzz/activity_page_uri_exercise.h"
#include "../fuzz/corpus_inputs.h"
#include "Playfold/ActivityPage.h"
#include "Playfold/CarRace.h"

namespace {

using namespace QvApp::Playfold;

// A link and what the reader should make of it. An empty text stands for a part that the link does
// not give, and known tells whether the name is one of the activities.
struct PageLinkCase {
    const char* link;
    const char* name;
    const char* carType;
    const char* instrumentType;
    bool known;
};

TEST(ActivityPageUri, ReadsTheNameAndTheParameter) {
    // The name must match exactly: lower case or one extra letter makes it unknown, yet it is
    // still returned as written. A missing parameter, or one cut off after "carType=", gives an
    // empty value and leaves the activity known. An empty link gives empty fields and no error.
    const PageLinkCase cases[] = {
        {"appprotocol://page?id=ActivityPage&name=CarRacingActivityLayerV1&params={carType=texi}", "CarRacingActivityLayerV1", "texi", "",
         true},
        {"appprotocol://page?id=ActivityPage&name=PianoActivityLayerV1&params={instrumentType=drums}", "PianoActivityLayerV1", "",
         "drums", true},
        {"appprotocol://page?id=ActivityPage&name=CarSelectionActivityLayerV1", "CarSelectionActivityLayerV1", "", "", true},
        {"appprotocol://page?id=ActivityPage&name=CarRacingActivityLayerV1", "CarRacingActivityLayerV1", "", "", true},
        {"appprotocol://page?id=ActivityPage&name=carracingactivitylayerv1", "carracingactivitylayerv1", "", "", false},
        {"appprotocol://page?id=ActivityPage&name=PianoActivityLayerV1x", "PianoActivityLayerV1x", "", "", false},
        {"appprotocol://page?id=ActivityPage", "", "", "", false},
        {"appprotocol://page?id=ActivityPage&name=CarRacingActivityLayerV1&params={carType=", "CarRacingActivityLayerV1", "", "", true},
        {"", "", "", "", false},
    };
    for (const PageLinkCase& c : cases) {
        SCOPED_TRACE(c.link);
        const ActivityPageRequest request = readActivityPageUri(c.link);
        EXPECT_EQ(request.name, c.name);
        EXPECT_EQ(request.carType, c.carType);
        EXPECT_EQ(request.instrumentType, c.instrumentType);
        EXPECT_EQ(request.known, c.known);
    }
}

TEST(ActivityPageUri, WrittenLinksReadBack) {
    // Runs over the carousel's own list, so a car type added there is checked without a change
    // here.
    for (const std::string& type : CarSelectionActivityLayerV1::carouselTypes()) {
        const std::string written = activityPageUri(kCarRacingActivityName, "carType", type);
        EXPECT_EQ(written, CarSelectionActivityLayerV1::getGameUri(type)) << "the selection opens the race the page reads";
        const ActivityPageRequest request = readActivityPageUri(written);
        EXPECT_EQ(request.name, kCarRacingActivityName);
        EXPECT_EQ(request.carType, type);
    }
    // The same round trip for the other parameter, which has to land in its own field.
    EXPECT_EQ(readActivityPageUri(activityPageUri(kPianoActivityName, "instrumentType", "xylo")).instrumentType, "xylo");
}

// The URI fuzz corpus through the page's reader, as the fuzz target reads it.
TEST(ActivityPageUri, EveryCorpusInputKeepsTheReaderRules) {
    const auto inputs = curiola::fuzz::readCorpus("potsprite_uri");
    // The exercise returns an empty text when the reader's rules hold and otherwise a message,
    // which the failed comparison prints beside the input's name and text.
    for (const auto& [name, text] : inputs) EXPECT_EQ(curiola::fuzz::exerciseActivityPageUri(text), "") << name << ": " << text;
    // Without a minimum, a corpus folder that is empty or not found would pass with nothing
    // checked.
    EXPECT_GE(inputs.size(), 10u);
}

}  // namespace
