#pragma once
// The piano of the activity page: one instrument fills the lower part of the screen (an eight-key
// piano, an eight-bar xylophone, or a drum kit of five drums and two disks) under a menu of two
// speakers, the rhymes button, the three instrument buttons and pause/play; with the piano, a row
// of seven animal buttons. Every key, bar, drum, disk and animal sounds when touched; the rhymes
// button plays rhymes one after another, each picked at random from nine composed scenes.
// An instrument is switched by opening the page again with another type.

#include <string>
#include <vector>

#include "Playfold/ActivityPage.h"

namespace QvApp {
namespace Controls {
class div;
}
namespace Schema {
class RealWorldSceneSchema;
}
namespace Playfold {

class PianoActivityLayerV1 : public ActivityBaseLayer {
public:
    // A type other than "piano", "xylo" or "drums" (none given included) shows the piano (a log line).
    static PianoActivityLayerV1* create(std::string instrumentType);
    ~PianoActivityLayerV1() override;
    void onEnter() override;

    static std::string getGameUri(const std::string& instrumentType);
    static std::string getMusicSrc(int key);

    const std::string& getInstrumentType() const { return instrumentType; }
    bool isPlayingRhyme() const { return isRhymePlaying; }
    const std::string& getCurrentRhymeId() const { return currentRhymeId; }
    float getElapsedSeconds() const { return elapsedSeconds; }
    float getRhymeDuration() const { return rhymeDuration; }
    // The rhymes in the rotation: the nine scenes the catalogue knows.
    const std::vector<std::string>& getRhymeSceneIds() const { return rhymeSceneIds; }

private:
    template <class Layer, class... Args>
    friend Layer* createActivityLayer(Args&&... args);

    explicit PianoActivityLayerV1(std::string instrumentType);
    void loadInstrumentPart(const std::string& folder, bool top);
    void loadKeys(bool piano);
    void loadDrumsContainer();
    Controls::div* createDrum(int image, const std::string& audioId);
    Controls::div* createDisk(int image, const std::string& audioId);
    void loadMenu();
    void loadTopMenu();
    void keepClearOfBackButton(cocos2d::Node* node);
    void loadBottomMenu();
    void onKeyPresssed(bool piano, int key);
    void playSound(const std::string& audioId);
    void playRhyme();
    void pauseRhyme();
    void resumeRhyme();
    void startTimer(float dt);
    void endRhyme();
    void chooseRhyme();
    void navigateToUri(const std::string& uri);
    void navigateCallback();

    std::vector<cocos2d::Node*> keys;
    std::string instrumentType;
    float rhymeDuration = 0;
    float elapsedSeconds = 0;
    bool isRhymePlaying = false;
    bool isRhymeStarted = false;
    Schema::RealWorldSceneSchema* currentRhymeScene = nullptr;
    std::vector<std::string> rhymeSceneIds;
    std::string currentRhymeId;
    Controls::div* activityContainer = nullptr;
    Controls::div* menuDiv = nullptr;
    Controls::div* topMenuDiv = nullptr;
    Controls::div* bottomMenuDiv = nullptr;
};

}  // namespace Playfold
}  // namespace QvApp
