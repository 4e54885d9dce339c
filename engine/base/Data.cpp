#include "base/Data.h"

namespace cocos2d {

const Data Data::Null;

}  // namespace cocos2d
