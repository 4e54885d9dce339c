#pragma once
// The arcade activities keep the state of a game that spans its rounds (score, round, stage,
// counters of plays) in their source files for the whole process. Tests start each play from the
// state of a fresh process with this; the app never calls it.

namespace QvApp {
namespace Playfold {

// Every arcade activity's file-level state back to its start-up value.
void resetArcadeRoundState();

}  // namespace Playfold
}  // namespace QvApp
