/*
 * Turns the JSON tree of a robot object file into a new RobotObjectData, walking the robots and,
 * inside each one, its holes. A robot is filled completely before it joins the result, so robots
 * and holes keep the order of the file.
 */
#include "games/world/RobotObjectData.h"

#include <memory>

#include "data/CSJsonDictionary.h"

namespace QvApp {
namespace Quiz {

using Services::CSJsonDictionary;

void* parseRobotObjectData(CSJsonDictionary& root) {
    auto* data = new RobotObjectData();
    data->name = root.getItemStringValue("name");
    data->type = root.getItemStringValue("type");
    data->suffix = root.getItemStringValue("suffix");
    const int robots = root.getArrayItemCount("robotList");
    for (int i = 0; i < robots; ++i) {
        // The unique_ptr deletes the element at the end of each pass, also when the pass is cut
        // short by continue.
        std::unique_ptr<CSJsonDictionary> element(root.getSubItemFromArray("robotList", i));
        if (!element) continue;
        RobotRecord robot;
        robot.objectId = element->getItemStringValue("objectId");
        robot.imageUri = element->getItemStringValue("imageUri");
        robot.name = element->getItemStringValue("name");
        robot.w = static_cast<float>(element->getItemDoubleValue("w", 0.0));
        robot.h = static_cast<float>(element->getItemDoubleValue("h", 0.0));
        robot.handFrames = element->getItemIntValue("handFrames", 1);
        const int holes = element->getArrayItemCount("holeList");
        for (int j = 0; j < holes; ++j) {
            std::unique_ptr<CSJsonDictionary> hole(element->getSubItemFromArray("holeList", j));
            if (!hole) continue;
            robot.holes.push_back(RobotHole{hole->getItemStringValue("shape"), static_cast<float>(hole->getItemIntValue("shapePosX", 0)),
                                            static_cast<float>(hole->getItemIntValue("shapePosY", 0))});
        }
        data->robots.push_back(std::move(robot));
    }
    // The type is lost in the void pointer, so the caller must cast back to RobotObjectData before
    // deleting it.
    return data;
}

}  // namespace Quiz
}  // namespace QvApp
