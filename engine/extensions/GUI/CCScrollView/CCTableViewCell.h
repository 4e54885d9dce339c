#pragma once

#include <sys/types.h>

#include "2d/Node.h"
#include "base/Macros.h"

namespace cocos2d {
namespace extension {

constexpr ssize_t CC_INVALID_INDEX = -1;

// One cell of a TableView; the table sets its index and position.
class TableViewCell : public Node {
public:
    CREATE_FUNC(TableViewCell);

    ssize_t getIdx() const { return _idx; }
    void setIdx(ssize_t idx) { _idx = idx; }
    // Marks the cell as not shown at any index.
    void reset() { _idx = CC_INVALID_INDEX; }

protected:
    TableViewCell() = default;

    ssize_t _idx = CC_INVALID_INDEX;
};

}  // namespace extension
}  // namespace cocos2d
