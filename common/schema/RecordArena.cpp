/*
 * Tracks records through a thread-local pointer to the arena being built: a record's constructor
 * enrols it there and its destructor takes it out again.
 */
#include "schema/RecordArena.h"

#include <utility>

namespace QvApp {
namespace Schema {

namespace {
thread_local RecordArena* t_building = nullptr;
}

RecordArena::~RecordArena() {
    std::unordered_set<OwnedRecord*> left = std::move(_records);
    _records.clear();
    // The order of the three loops matters. Detaching comes first so that no destructor calls back
    // into this arena, and shared children are let go while every record is still alive.
    for (OwnedRecord* record : left) record->_arena = nullptr;
    for (OwnedRecord* record : left) record->releaseHeldBy(left);
    for (OwnedRecord* record : left) delete record;
}

bool RecordArena::holds(const OwnedRecord* record) const {
    return _records.count(const_cast<OwnedRecord*>(record)) > 0;
}

RecordArena::Building::Building(RecordArena& arena) : _previous(t_building) { t_building = &arena; }

RecordArena::Building::~Building() { t_building = _previous; }

OwnedRecord::OwnedRecord() : _arena(t_building) {
    if (_arena) _arena->enrol(this);
}

OwnedRecord::OwnedRecord(const OwnedRecord&) : OwnedRecord() {}

OwnedRecord::~OwnedRecord() {
    if (_arena) _arena->forget(this);
}

}  // namespace Schema
}  // namespace QvApp
