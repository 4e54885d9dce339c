#pragma once

#include <string>
#include <vector>

#include "schema/RealWorldObjectSchema.h"

namespace QvApp {
namespace Schema {

// An ordered set of catalogue objects. The object records are shared, the list is the set's own.
class RealWorldTypeSchema {
public:
    std::string id;
    std::string idPrefix;
    std::string type;
    std::vector<RealWorldObjectSchema*> objects;
};

}  // namespace Schema
}  // namespace QvApp
