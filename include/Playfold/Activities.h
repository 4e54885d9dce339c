#pragma once
// What the activity library offers the quiz library: the activity layers it may create, each by
// its static create() (null when the layer cannot be made).

#include "Playfold/AlphabetShadowActivityLayer.h"
#include "Playfold/CarPartsAssemblingActivityLayer.h"
#include "Playfold/ShipPartsAssemblingActivityLayer.h"
#include "Playfold/GrassHopperGameActivityLayer.h"
#include "Playfold/RunnerFoxActivityLayer.h"
#include "Playfold/HurdleJumpActivityLayer.h"
#include "Playfold/RushLanesActivityLayer.h"
#include "Playfold/NailActivityLayer.h"
#include "Playfold/HelicopterGameActivityLayer.h"
#include "Playfold/SpaceActivityScene.h"
#include "Playfold/RingTossActivityLayer.h"
#include "Playfold/RoadCrossingActivityLayer.h"
#include "Playfold/BasketballActivityLayer.h"
#include "Playfold/KittenPlayActivityLayer.h"
#include "Playfold/ArcheryActivityLayer.h"
#include "Playfold/CircusActivityLayer.h"
#include "Playfold/WhackMouseActivityLayer.h"
#include "Playfold/OctopusActivityLayer.h"
