/*
 * Computes grids of cell centres, finds neighbouring cells by index and keeps each grid alive
 * until the scenes that may use it are gone. Every grid request ends in keep(), which files the
 * grid under the running scene's generation. Two signals then drive the freeing: a per-frame watch
 * that notices scene changes, and a guard object that dies with its scene's listener. Both work on
 * one list under one mutex, and prune() decides what goes.
 */
#include "controls/LayoutHelper.h"

#include <cmath>
#include <cstdint>
#include <list>
#include <memory>
#include <mutex>

#include "2d/Scene.h"
#include "base/Director.h"
#include "base/EventDispatcher.h"
#include "base/EventListenerCustom.h"
#include "base/Scheduler.h"

#include "base/Log.h"

namespace QvApp {
namespace Controls {

namespace {

// Grids made while one scene was showing (scene null: no scene yet, or none showing).
struct Generation {
    uint64_t id = 0;
    // Only compared, never dereferenced: the scene may already be destroyed while its generation
    // is still listed.
    const cocos2d::Node* scene = nullptr;
    bool sceneGone = false;
    std::vector<std::unique_ptr<GridSchema>> grids;
};

// Generations in the order their scenes showed. A generation is freed when its scene and the
// next generation's scene are gone. A per-frame watch adds a generation whenever another scene
// shows (while grids are kept), so the scene after a generation is always known; each scene gets a
// listener whose release (in the scene's destructor) marks its generation gone.
class GridKeeper {
public:
    static GridKeeper& get() {
        static GridKeeper* keeper = new GridKeeper();  // never destroyed: scenes may die during exit
        return *keeper;
    }

    // Takes ownership and returns a pointer that stays valid until prune() clears the generation.
    // Passing true to followScene() guarantees that the list is not empty when back() is used. The
    // prune at the end cannot free the new grid, since the last generation has no successor.
    GridSchema* keep(std::unique_ptr<GridSchema> grid) {
        std::lock_guard<std::mutex> lock(_mutex);
        GridSchema* out = grid.get();
        cocos2d::Scene* running = cocos2d::Director::getInstance()->getRunningScene();
        followScene(running, true);
        _generations.back().grids.push_back(std::move(grid));
        startWatch();
        prune();
        return out;
    }

    size_t count() {
        std::lock_guard<std::mutex> lock(_mutex);
        size_t n = 0;
        for (const auto& g : _generations) n += g.grids.size();
        return n;
    }

private:
    static constexpr const char* kWatchKey = "common.layout.sceneWatch";

    // Opens a generation for `scene` unless the newest one already is its.
    void followScene(const cocos2d::Node* scene, bool always) {
        if (!_generations.empty()) {
            const Generation& last = _generations.back();
            // A new scene can be allocated at the address of a destroyed one, so an equal pointer
            // counts as the same scene only while that scene is not gone. Null is exempt because
            // its generation is marked gone from the start.
            if (last.scene == scene && !(scene && last.sceneGone)) return;
        } else if (!always) {
            return;  // nothing kept: nothing to follow
        }
        Generation g;
        g.id = _nextId++;
        g.scene = scene;
        g.sceneGone = scene == nullptr;
        _generations.push_back(std::move(g));
        if (scene) watchLifetime(const_cast<cocos2d::Node*>(scene), _generations.back().id);
    }

    // Reports the end of a scene from its destructor. It cannot be copied, so each guard reports
    // once.
    struct SceneGuard {
        explicit SceneGuard(uint64_t generation) : id(generation) {}
        SceneGuard(const SceneGuard&) = delete;
        SceneGuard& operator=(const SceneGuard&) = delete;
        ~SceneGuard() { GridKeeper::get().sceneGone(id); }
        uint64_t id;
    };

    void watchLifetime(cocos2d::Node* scene, uint64_t id) {
        // The listener's callback does nothing; it exists to hold the guard. A std::function must
        // be copyable, hence the shared pointer: the guard dies with the last copy of the
        // callback.
        auto guard = std::make_shared<SceneGuard>(id);
        auto* listener = cocos2d::EventListenerCustom::create("common.layout.scene", [guard](cocos2d::EventCustom*) {});
        scene->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, scene);
    }

    // Takes the mutex itself, so a scene must not be destroyed by code that already holds it. An
    // id whose generation was erased earlier matches nothing.
    void sceneGone(uint64_t id) {
        std::lock_guard<std::mutex> lock(_mutex);
        for (auto& g : _generations)
            if (g.id == id) g.sceneGone = true;
        prune();
    }

    void startWatch() {
        cocos2d::Scheduler* scheduler = cocos2d::Director::getInstance()->getScheduler();
        // Asks the scheduler each time instead of remembering a flag, so a watch that was dropped
        // is set up again by the next grid.
        if (scheduler->isScheduled(kWatchKey, this)) return;
        scheduler->schedule(
            [this](float) {
                std::lock_guard<std::mutex> lock(_mutex);
                followScene(cocos2d::Director::getInstance()->getRunningScene(), false);
                prune();
            },
            this, 0.0f, false, kWatchKey);
    }

    // The caller holds the mutex. Example: with A gone and B showing, A's grids stay; once B is
    // gone too they are cleared, and A's empty entry is erased in the second pass.
    void prune() {
        for (auto it = _generations.begin(); it != _generations.end(); ++it) {
            auto next = std::next(it);
            if (next != _generations.end() && it->sceneGone && next->sceneGone) it->grids.clear();
        }
        // A generation without grids stays only as the successor of one that still has grids.
        bool previousHasGrids = false;
        for (auto it = _generations.begin(); it != _generations.end();) {
            bool has = !it->grids.empty();
            bool needed = has || previousHasGrids;
            previousHasGrids = has;
            it = needed ? std::next(it) : _generations.erase(it);
        }
    }

    std::mutex _mutex;
    std::list<Generation> _generations;
    uint64_t _nextId = 1;
};

}  // namespace

GridSchema* LayoutHelper::keep(std::unique_ptr<GridSchema> grid) { return GridKeeper::get().keep(std::move(grid)); }

size_t LayoutHelper::getKeptGridCount() { return GridKeeper::get().count(); }

// The kind is ignored. Cell i is at row i / cols and column i % cols: in a 300 x 200 rectangle at
// the origin with 2 rows and 3 columns, cell 4 has its centre at (150, 150). Without positive rows
// and columns the result is an empty grid, not null.
GridSchema* LayoutHelper::getLocationsInGrid(const cocos2d::Rect& rect, LayoutGrid, int rows, int cols) {
    auto grid = std::make_unique<GridSchema>();
    grid->rect = rect;
    if (rows <= 0 || cols <= 0) {
        cocos2d::log("LayoutHelper::getLocationsInGrid: %d rows x %d columns is no grid", rows, cols);
        return keep(std::move(grid));
    }
    grid->rows = rows;
    grid->cols = cols;
    grid->cellSize = cocos2d::Size(rect.size.width / cols, rect.size.height / rows);
    grid->locations.reserve(static_cast<size_t>(rows * cols));
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < cols; ++c)
            grid->locations.emplace_back(rect.origin.x + (c + 0.5f) * grid->cellSize.width,
                                         rect.origin.y + (r + 0.5f) * grid->cellSize.height);
    return keep(std::move(grid));
}

GridSchema* LayoutHelper::getLocationsInGrid(const cocos2d::Vec2& bottomLeft, float height, float width, LayoutGrid kind,
                                             int rows, int cols) {
    // The parameters give height before width, while Rect takes width first.
    return getLocationsInGrid(cocos2d::Rect(bottomLeft.x, bottomLeft.y, width, height), kind, rows, cols);
}

GridSchema* LayoutHelper::getLocationsInGridForNumberOfItems(const cocos2d::Rect& rect, int n) {
    if (n <= 0) return getLocationsInGrid(rect, LayoutGrid::Kind6, 0, 0);
    // For 7 items this gives 3 columns and 3 rows, for 5 items 3 columns and 2 rows. The cells are
    // at least n, so the resize below only ever shortens the list.
    int cols = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(n))));
    int rows = (n + cols - 1) / cols;
    GridSchema* grid = getLocationsInGrid(rect, LayoutGrid::Kind6, rows, cols);
    grid->locations.resize(static_cast<size_t>(n));
    return grid;
}

namespace {
// Tests against rows x cols, not the number of locations. A grid cut to 7 places in 3 x 3 cells
// still has cells 7 and 8 as neighbours, so compare an index with locations.size() before using it
// there. The cols test also keeps the callers from taking a remainder by zero.
bool valid(const GridSchema* g, int cell) { return g && g->cols > 0 && cell >= 0 && cell < g->rows * g->cols; }
}  // namespace

int LayoutHelper::getRight(const GridSchema* g, int cell) {
    return valid(g, cell) && cell % g->cols != g->cols - 1 ? cell + 1 : -1;
}
int LayoutHelper::getLeft(const GridSchema* g, int cell) { return valid(g, cell) && cell % g->cols != 0 ? cell - 1 : -1; }
int LayoutHelper::getBottom(const GridSchema* g, int cell) { return valid(g, cell) && cell >= g->cols ? cell - g->cols : -1; }
int LayoutHelper::getTop(const GridSchema* g, int cell) {
    return valid(g, cell) && cell + g->cols < g->rows * g->cols ? cell + g->cols : -1;
}

}  // namespace Controls
}  // namespace QvApp
