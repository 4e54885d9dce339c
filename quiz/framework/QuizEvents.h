#pragma once

// Names of the engine custom events through which a quiz layer talks to the quiz controller.
// They are dispatched on the layer's event dispatcher (the director's).
namespace QvApp {
namespace Quiz {

// Raised at the end of a quiz's init. Payload: a QvApp::Common::QvAdSchema* of the top banner ad
// id (empty when the quiz wants no top banner). The raiser owns the payload; listeners only read.
inline constexpr const char* GameLayerEvent_RaiseGameLoadEvent = "GameLayerEvent_RaiseGameLoadEvent";
// Raised when a quiz is finished. Payload: a new QvApp::Common::QuizStatsSchema*; the listener
// (the quiz controller) owns it from then on. Without a listener the raiser frees it.
inline constexpr const char* GameLayerEvent_RaiseLevelCompleteEvent = "GameLayerEvent_RaiseLevelCompleteEvent";
// The child leaves the quizzes (home button of the navigation menu or of the scoreboard). No payload.
inline constexpr const char* GameLayerEvent_RaiseGameQuitEvent = "GameLayerEvent_RaiseGameQuitEvent";
// The child skips the quiz (next button). No payload.
inline constexpr const char* GameLayerEvent_RaiseGameSkipEvent = "GameLayerEvent_RaiseGameSkipEvent";
// The two scoreboard banner ads are to go. No payload.
inline constexpr const char* GameLayerEvent_RaiseScoreBoardBannerAdDisposeEvent =
    "GameLayerEvent_RaiseScoreBoardBannerAdDisposeEvent";
// A quiz that finds, after its init, that it cannot be played (missing data or scene node) raises
// this instead of a level-complete event. No payload. The controller moves on as for a skip and
// records no result. (A quiz that fails inside init simply returns false from init.)
inline constexpr const char* GameLayerEvent_RaiseQuizFailedEvent = "GameLayerEvent_RaiseQuizFailedEvent";

// Named with the others; nothing raises them.
inline constexpr const char* GameLayerEvent_RaiseQuizCompleteEvent = "GameLayerEvent_RaiseQuizCompleteEvent";
inline constexpr const char* GameLayerEvent_RaisePauseGameEvent = "GameLayerEvent_RaisePauseGameEvent";
inline constexpr const char* GameLayerEvent_RaiseShowHintEvent = "GameLayerEvent_RaiseShowHintEvent";
inline constexpr const char* GameLayerEvent_RaiseLevelFailedEvent = "GameLayerEvent_RaiseLevelFailedEvent";
inline constexpr const char* GameLayerEvent_RaiseGamePausedEvent = "GameLayerEvent_RaiseGamePausedEvent";

// Analytics event types (Instrumentation) of a quiz's run.
namespace QuizAnalytics {
inline constexpr int QuizLoaded = 1007;      // logged with the quiz name
inline constexpr int QuizFinished = 1008;    // the child goes on after the result
inline constexpr int QuizSkippedOrQuit = 1009;
}  // namespace QuizAnalytics

}  // namespace Quiz
}  // namespace QvApp
