#pragma once

#include <cstddef>
#include <unordered_set>

namespace QvApp {
namespace Schema {

class OwnedRecord;

// Owns the records made while it is building: a quiz's sprite and question records are made with
// `new` in many builders and handed on as raw pointers, and a quiz that refuses its data half way
// (a throw, an early return) must not leave them behind. Each record made while a `Building` scope
// of an arena is open on this thread joins that arena; a record deleted by whoever took it over
// leaves it again. What is left when the arena goes is deleted then, each record once.
//
// Used on one thread: the one that opens the scope and deletes the records.
class RecordArena {
public:
    RecordArena() = default;
    RecordArena(const RecordArena&) = delete;
    RecordArena& operator=(const RecordArena&) = delete;
    ~RecordArena();

    // While alive, records made on this thread join `arena`; scopes nest, the inner one wins.
    class Building {
    public:
        explicit Building(RecordArena& arena);
        ~Building();
        Building(const Building&) = delete;
        Building& operator=(const Building&) = delete;

    private:
        RecordArena* _previous;
    };

    // Records held: made while building and not deleted since.
    std::size_t size() const { return _records.size(); }
    bool holds(const OwnedRecord* record) const;

private:
    friend class OwnedRecord;
    void enrol(OwnedRecord* record) { _records.insert(record); }
    void forget(OwnedRecord* record) { _records.erase(record); }

    std::unordered_set<OwnedRecord*> _records;
};

// Base of the records a quiz builds. A record joins the arena that is building on this thread when
// it is made (a copy too); copying a record's fields never moves it to another arena.
class OwnedRecord {
public:
    virtual ~OwnedRecord();

protected:
    OwnedRecord();
    OwnedRecord(const OwnedRecord&);
    OwnedRecord& operator=(const OwnedRecord&) { return *this; }

    // A record that deletes records of its own (a sprite's children) lets go of those the arena
    // deletes itself, so that none is deleted twice.
    virtual void releaseHeldBy(const std::unordered_set<OwnedRecord*>& arena) { (void)arena; }

private:
    friend class RecordArena;
    RecordArena* _arena = nullptr;
};

}  // namespace Schema
}  // namespace QvApp
