// Headers nearly every source of the engine's users includes, compiled once per target when
// CURIOLA_PCH is on (whole builds without a compiler cache, as CI's).
#ifdef __cplusplus
#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <unordered_map>
#include <vector>

#include <rapidjson/document.h>

#include "cocos2d.h"
#endif
