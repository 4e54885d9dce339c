#pragma once

#include <atomic>
#include <future>
#include <map>
#include <mutex>
#include <memory>
#include <string>
#include <vector>

#include "schema/RealWorldObjectSchema.h"
#include "schema/RealWorldTypeSchema.h"

namespace QvApp {
namespace RealWorld {

using Schema::RealWorldObjectSchema;
using Schema::RealWorldTypeSchema;

// The object catalogue (json/realworld/objects.json, read on first use). Every object record and
// every set list handed out belongs to the store and lives to the end of the run; callers may
// shuffle the lists and change the records, and later callers see the changes.
class RealWorldObjectMetaInfoStore {
public:
    static const std::string property_name;        // "name"
    static const std::string property_colorcode;   // "colorCode"
    static const std::string catalogueFile;        // "json/realworld/objects.json"

    static RealWorldObjectMetaInfoStore* getInstance();

    // Null (and one log line) for an unknown id.
    RealWorldObjectSchema* getObject(const std::string& id);
    // Null (and one log line) for an unknown set.
    RealWorldTypeSchema* getSet(const std::string& name);
    RealWorldTypeSchema* getSetFromPath(const std::string& name) { return getSet(name); }
    // The set restricted to / without the ids, set order kept; cached per argument list.
    RealWorldTypeSchema* getSetWithObjectIds(const std::string& name, const std::vector<std::string>& ids);
    RealWorldTypeSchema* getSetWithoutObjectIds(const std::string& name, const std::vector<std::string>& ids);
    // A new list (the caller owns it; the objects stay shared). Null for an unknown set.
    RealWorldTypeSchema* getSetClone(const std::string& name);

    // A property of the object: its property map first, then its field of that name ("imageUri"
    // answers the image path). "" when absent or for a null object.
    std::string getObjectProperty(const RealWorldObjectSchema* object, const std::string& property);
    std::string getObjectProperty(const std::string& objectId, const std::string& property);
    RealWorldObjectSchema* queryObject(const std::vector<RealWorldObjectSchema*>& objects, const std::string& property,
                                       const std::string& value);
    std::vector<RealWorldObjectSchema*> queryObjectAll(const std::vector<RealWorldObjectSchema*>& objects,
                                                       const std::string& property, const std::string& value);
    // Distinct values, in first-seen order.
    std::vector<std::string> getObjectPropertyValueSet(const std::vector<RealWorldObjectSchema*>& objects,
                                                       const std::string& property);
    // True when a and b agree on every key (an empty key counts as agreeing).
    bool matchObjectOnProperties(const RealWorldObjectSchema* a, const RealWorldObjectSchema* b,
                                 const std::vector<std::string>& keys);
    std::string getObjectTypeFromId(const std::string& id);

    // Reads a catalogue file in place of the default one (tests, tools). False when unreadable.
    // Every record and set handed out before is gone afterwards.
    bool load(const std::string& path);
    // Counts the loads: whoever keeps records of the catalogue compares it to know they still live.
    unsigned generation() const { return _generation; }
    // Starts reading the default catalogue on a thread of its own, so a program can do its other
    // start-up work meanwhile; the first lookup waits for it. Does nothing once the catalogue is
    // loaded or while it is being read.
    void loadInBackground();

private:
    struct Catalogue {
        bool ok = false;
        std::map<std::string, std::unique_ptr<RealWorldObjectSchema>> objects;
        std::map<std::string, std::unique_ptr<RealWorldTypeSchema>> sets;
    };
    static std::unique_ptr<Catalogue> readCatalogue(const std::string& path);
    void adopt(std::unique_ptr<Catalogue> catalogue);
    // Waits for a read started by loadInBackground; nullptr when none was started.
    std::unique_ptr<Catalogue> takeBackgroundRead();

    RealWorldObjectMetaInfoStore() = default;
    void loadOnce();
    RealWorldTypeSchema* filtered(const std::string& name, const std::vector<std::string>& ids, bool keep);

    std::mutex _readingMutex;
    std::future<std::unique_ptr<Catalogue>> _reading;
    std::atomic<bool> _loaded{false};
    unsigned _generation = 0;
    std::map<std::string, std::unique_ptr<RealWorldObjectSchema>> _objects;
    std::map<std::string, std::unique_ptr<RealWorldTypeSchema>> _sets;
    std::map<std::string, std::unique_ptr<RealWorldTypeSchema>> _filtered;
};

}  // namespace RealWorld
}  // namespace QvApp
