/*
 * Reads a JSON catalogue of objects and named sets of them, and answers lookups, filters and
 * property queries on it. The first lookup by object id or set name loads the catalogue, taking
 * the result of a background read if one was started and otherwise reading the file itself. The
 * store owns the objects; sets, filtered sets and clones hold plain pointers to them, so those
 * pointers last only until another catalogue is adopted. The property queries work on object lists
 * the caller passes in, and all compare values through getObjectProperty.
 */
#include "realworld/RealWorldObjectMetaInfoStore.h"

#include <algorithm>

#include "base/Log.h"
#include "data/CSJsonDictionary.h"
#include "data/ResourceFile.h"
#include "utils/Utilities.h"

namespace QvApp {
namespace RealWorld {

using Services::CSJsonDictionary;

// Both keys are also in the table of field(), so getObjectProperty finds the matching record field
// when an object's own properties lack the key.
const std::string RealWorldObjectMetaInfoStore::property_name = "name";
const std::string RealWorldObjectMetaInfoStore::property_colorcode = "colorCode";
// Read by loadOnce and loadInBackground; load() can be given another path.
const std::string RealWorldObjectMetaInfoStore::catalogueFile = "json/realworld/objects.json";

// Created on first use and never deleted, so pointers into the store do not die in static
// destruction at exit.
RealWorldObjectMetaInfoStore* RealWorldObjectMetaInfoStore::getInstance() {
    static RealWorldObjectMetaInfoStore* instance = new RealWorldObjectMetaInfoStore();
    return instance;
}

namespace {

// Builds one record from its JSON object. The member's key in the catalogue stands in for the id
// when the entry gives none of its own.
std::unique_ptr<RealWorldObjectSchema> readObject(const CSJsonDictionary& d, const std::string& key) {
    auto o = std::make_unique<RealWorldObjectSchema>();
    o->id = d.isKeyValidate("id") ? d.getItemStringValue("id") : key;
    o->name = d.getItemStringValue("name");
    o->kind = d.getItemStringValue("kind");
    o->imagePath = d.getItemStringValue("imagePath");
    o->width = d.getItemFloatValue("width", 0);
    o->height = d.getItemFloatValue("height", 0);
    o->audioId = d.getItemStringValue("audioId");
    o->audioId1 = d.getItemStringValue("audioId1");
    o->audioId2 = d.getItemStringValue("audioId2");
    o->letter = d.getItemStringValue("letter");
    o->alphabet = d.getItemStringValue("alphabet");
    o->endAlphabet = d.getItemStringValue("endAlphabet");
    o->letterSoundId = d.getItemStringValue("letterSoundId");
    o->rhymeGroup = d.getItemStringValue("rhymeGroup");
    o->colorName = d.getItemStringValue("colorName");
    o->colorCode = d.getItemStringValue("colorCode");
    o->colorValue = d.getItemStringValue("colorValue");
    o->value = d.getItemStringValue("value");
    o->label = d.getItemStringValue("label");
    o->wordId = d.getItemStringValue("wordId");
    o->habitat = d.getItemStringValue("habitat");
    o->category = d.getItemStringValue("category");
    o->shapeKey = d.getItemStringValue("shapeKey");
    o->backgroundKey = d.getItemStringValue("backgroundKey");
    o->frameCount = d.getItemIntValue("frameCount", 1);
    o->framePattern = d.getItemStringValue("framePattern");
    o->x = d.getItemFloatValue("x", 0);
    o->y = d.getItemFloatValue("y", 0);
    // The sub-dictionary is owned here and freed after the copy; without one the properties map
    // stays empty.
    if (std::unique_ptr<CSJsonDictionary> props{d.getSubDictionary("properties")})
        props->forEachMember([&o](const std::string& k, const CSJsonDictionary& v) {
            o->properties[k] = v.getItemStringValue("");
        });
    return o;
}

// Fields readable by name through getObjectProperty.
const std::string* field(const RealWorldObjectSchema& o, const std::string& name) {
    // Some names are aliases of one field: "type" reads kind, "imageUri" and "imageSource" read
    // imagePath, "color" reads colorName. The numeric fields (width, height, x, y, frameCount) are
    // not in the table, so asking for them by name gives null here. The pointer returned points
    // into the object and lives no longer than it.
    static const std::map<std::string, std::string RealWorldObjectSchema::*> fields = {
        {"id", &RealWorldObjectSchema::id},
        {"name", &RealWorldObjectSchema::name},
        {"kind", &RealWorldObjectSchema::kind},
        {"type", &RealWorldObjectSchema::kind},
        {"imagePath", &RealWorldObjectSchema::imagePath},
        {"imageUri", &RealWorldObjectSchema::imagePath},
        {"imageSource", &RealWorldObjectSchema::imagePath},
        {"audioId", &RealWorldObjectSchema::audioId},
        {"audioId1", &RealWorldObjectSchema::audioId1},
        {"audioId2", &RealWorldObjectSchema::audioId2},
        {"letter", &RealWorldObjectSchema::letter},
        {"alphabet", &RealWorldObjectSchema::alphabet},
        {"endAlphabet", &RealWorldObjectSchema::endAlphabet},
        {"letterSoundId", &RealWorldObjectSchema::letterSoundId},
        {"rhymeGroup", &RealWorldObjectSchema::rhymeGroup},
        {"colorName", &RealWorldObjectSchema::colorName},
        {"color", &RealWorldObjectSchema::colorName},
        {"colorCode", &RealWorldObjectSchema::colorCode},
        {"colorValue", &RealWorldObjectSchema::colorValue},
        {"value", &RealWorldObjectSchema::value},
        {"label", &RealWorldObjectSchema::label},
        {"wordId", &RealWorldObjectSchema::wordId},
        {"habitat", &RealWorldObjectSchema::habitat},
        {"category", &RealWorldObjectSchema::category},
        {"shapeKey", &RealWorldObjectSchema::shapeKey},
        {"backgroundKey", &RealWorldObjectSchema::backgroundKey},
        {"framePattern", &RealWorldObjectSchema::framePattern},
    };
    auto it = fields.find(name);
    return it == fields.end() ? nullptr : &(o.*(it->second));
}

}  // namespace

// Touches no member of the store, only the Catalogue it builds, which is what lets
// loadInBackground run it on another thread. A failure still returns a catalogue, empty and
// without ok set, so callers need no null check.
std::unique_ptr<RealWorldObjectMetaInfoStore::Catalogue> RealWorldObjectMetaInfoStore::readCatalogue(
    const std::string& path) {
    auto catalogue = std::make_unique<Catalogue>();
    std::string text;
    if (!Common::readResourceText(path, text)) {
        cocos2d::log("RealWorldObjectMetaInfoStore: catalogue \"%s\" not found", path.c_str());
        return catalogue;
    }
    CSJsonDictionary root;
    if (!root.initWithDescription(text)) {
        cocos2d::log("RealWorldObjectMetaInfoStore: catalogue \"%s\" is not valid JSON", path.c_str());
        return catalogue;
    }
    auto& objectsById = catalogue->objects;
    // Objects must be read before sets, because the sets resolve their ids against this map.
    // Objects are filed under their id, not their key; of two with the same id the later one
    // replaces the earlier, before any set points to it.
    if (std::unique_ptr<CSJsonDictionary> objects{root.getSubDictionary("objects")}) {
        objects->forEachMember([&objectsById](const std::string& key, const CSJsonDictionary& d) {
            if (!d.isObject()) return;
            auto o = readObject(d, key);
            std::string id = o->id;
            objectsById[id] = std::move(o);
        });
    }
    auto& setsByName = catalogue->sets;
    if (std::unique_ptr<CSJsonDictionary> sets{root.getSubDictionary("sets")}) {
        sets->forEachMember([&objectsById, &setsByName](const std::string& key, const CSJsonDictionary& d) {
            if (!d.isObject()) return;
            auto set = std::make_unique<RealWorldTypeSchema>();
            set->id = d.isKeyValidate("id") ? d.getItemStringValue("id") : key;
            set->idPrefix = d.getItemStringValue("idPrefix");
            set->type = d.getItemStringValue("type");
            // Keeps the order of the list and any repeats in it; an id with no object is skipped
            // without a log. With objects a and c known, the list a, b, c gives a set of a and c.
            for (int i = 0, n = d.getArrayItemCount("objects"); i < n; ++i) {
                auto it = objectsById.find(d.getSubStringFromArray("objects", i));
                if (it != objectsById.end()) set->objects.push_back(it->second.get());
            }
            // Filed under the member's key even when the set has an id of its own, so getSet looks
            // up the key.
            setsByName[key] = std::move(set);
        });
    }
    // Reached by any catalogue that parses, even one without "objects" or "sets".
    catalogue->ok = true;
    return catalogue;
}

// Replaces all the store holds, also with an empty catalogue after a failed read; _loaded is set
// either way, so loadOnce does not try again. Every object, set and filtered set handed out before
// is destroyed here.
void RealWorldObjectMetaInfoStore::adopt(std::unique_ptr<Catalogue> catalogue) {
    _loaded = true;
    ++_generation;
    // Filtered sets are copies made from the old sets and point to the old objects, so they must
    // go with them.
    _filtered.clear();
    // Moving the maps hands over the owning pointers without moving the records, so the sets'
    // pointers to objects stay good.
    _sets = std::move(catalogue->sets);
    _objects = std::move(catalogue->objects);
}

// Waits for a running read to finish, then gives its result once: get() leaves the future invalid,
// so the next call returns null. The mutex is held during the wait, and a call to loadInBackground
// blocks for as long.
std::unique_ptr<RealWorldObjectMetaInfoStore::Catalogue> RealWorldObjectMetaInfoStore::takeBackgroundRead() {
    std::lock_guard<std::mutex> lock(_readingMutex);
    return _reading.valid() ? _reading.get() : nullptr;
}

bool RealWorldObjectMetaInfoStore::load(const std::string& path) {
    takeBackgroundRead();  // a read started earlier is superseded by this one
    auto catalogue = readCatalogue(path);
    // Copied first, since the move leaves the pointer null.
    const bool ok = catalogue->ok;
    adopt(std::move(catalogue));
    return ok;
}

// Does nothing once a catalogue is loaded or while a read is waiting to be taken. The result is
// not visible until loadOnce adopts it on the thread of the first lookup.
void RealWorldObjectMetaInfoStore::loadInBackground() {
    std::lock_guard<std::mutex> lock(_readingMutex);
    if (_loaded || _reading.valid()) return;
    _reading = std::async(std::launch::async, [path = catalogueFile] { return readCatalogue(path); });
}

// May block the caller, on the background read or on reading the file.
void RealWorldObjectMetaInfoStore::loadOnce() {
    if (_loaded) return;
    if (auto catalogue = takeBackgroundRead())
        adopt(std::move(catalogue));
    else
        load(catalogueFile);
}

RealWorldObjectSchema* RealWorldObjectMetaInfoStore::getObject(const std::string& id) {
    loadOnce();
    auto it = _objects.find(id);
    if (it == _objects.end()) {
        cocos2d::log("RealWorldObjectMetaInfoStore::getObject: no object \"%s\"", id.c_str());
        return nullptr;
    }
    return it->second.get();
}

RealWorldTypeSchema* RealWorldObjectMetaInfoStore::getSet(const std::string& name) {
    loadOnce();
    auto it = _sets.find(name);
    if (it == _sets.end()) {
        cocos2d::log("RealWorldObjectMetaInfoStore::getSet: no set \"%s\"", name.c_str());
        return nullptr;
    }
    return it->second.get();
}

// Shared by the two id filters: keep selects the listed objects, otherwise the rest, in the set's
// own order. The result belongs to the store and is cached, so a change made to it shows up for
// later callers with the same arguments. With no ids, keep gives an empty set and its opposite
// gives them all.
RealWorldTypeSchema* RealWorldObjectMetaInfoStore::filtered(const std::string& name, const std::vector<std::string>& ids,
                                                            bool keep) {
    // Must come before the cache is touched: it may load the catalogue, which clears _filtered.
    RealWorldTypeSchema* set = getSet(name);
    if (!set) return nullptr;
    std::string cacheKey = std::string(keep ? "+" : "-") + name;
    // The separator keeps id lists apart: "ab" alone and "a", "b" would otherwise build the same
    // key. The order of ids counts, so "a", "b" and "b", "a" are cached separately with equal
    // contents.
    for (const auto& id : ids) cacheKey += "\x1f" + id;
    auto& slot = _filtered[cacheKey];
    if (!slot) {
        // The copy keeps the source set's id, prefix and type; only the object list is rebuilt.
        slot = std::make_unique<RealWorldTypeSchema>(*set);
        slot->objects.clear();
        for (auto* o : set->objects) {
            bool listed = std::find(ids.begin(), ids.end(), o->id) != ids.end();
            if (listed == keep) slot->objects.push_back(o);
        }
    }
    return slot.get();
}

RealWorldTypeSchema* RealWorldObjectMetaInfoStore::getSetWithObjectIds(const std::string& name,
                                                                       const std::vector<std::string>& ids) {
    return filtered(name, ids, true);
}

RealWorldTypeSchema* RealWorldObjectMetaInfoStore::getSetWithoutObjectIds(const std::string& name,
                                                                          const std::vector<std::string>& ids) {
    return filtered(name, ids, false);
}

// The caller deletes the clone and may change its list freely, but the objects in it are still the
// store's own.
RealWorldTypeSchema* RealWorldObjectMetaInfoStore::getSetClone(const std::string& name) {
    RealWorldTypeSchema* set = getSet(name);
    return set ? new RealWorldTypeSchema(*set) : nullptr;
}

// An object's own properties win over the record field of the same name. An unknown name and a
// null object both give an empty string, so the result cannot tell an absent value from an empty
// one.
std::string RealWorldObjectMetaInfoStore::getObjectProperty(const RealWorldObjectSchema* object,
                                                            const std::string& property) {
    if (!object) return "";
    auto it = object->properties.find(property);
    if (it != object->properties.end()) return it->second;
    if (const std::string* f = field(*object, property)) return *f;
    return "";
}

std::string RealWorldObjectMetaInfoStore::getObjectProperty(const std::string& objectId, const std::string& property) {
    return getObjectProperty(getObject(objectId), property);
}

// Returns the first match in list order. A search for an empty value also matches objects that
// lack the property.
RealWorldObjectSchema* RealWorldObjectMetaInfoStore::queryObject(const std::vector<RealWorldObjectSchema*>& objects,
                                                                 const std::string& property, const std::string& value) {
    for (auto* o : objects)
        if (o && getObjectProperty(o, property) == value) return o;
    return nullptr;
}

std::vector<RealWorldObjectSchema*> RealWorldObjectMetaInfoStore::queryObjectAll(
    const std::vector<RealWorldObjectSchema*>& objects, const std::string& property, const std::string& value) {
    std::vector<RealWorldObjectSchema*> out;
    for (auto* o : objects)
        if (o && getObjectProperty(o, property) == value) out.push_back(o);
    return out;
}

// Distinct values in order of first appearance. A null object or one without the property
// contributes an empty string, entered once like any other value.
std::vector<std::string> RealWorldObjectMetaInfoStore::getObjectPropertyValueSet(
    const std::vector<RealWorldObjectSchema*>& objects, const std::string& property) {
    std::vector<std::string> out;
    for (auto* o : objects) {
        std::string v = getObjectProperty(o, property);
        if (std::find(out.begin(), out.end(), v) == out.end()) out.push_back(v);
    }
    return out;
}

// Empty keys are ignored, so with no keys, or only empty ones, two non-null objects match. A
// property absent from both counts as equal.
bool RealWorldObjectMetaInfoStore::matchObjectOnProperties(const RealWorldObjectSchema* a, const RealWorldObjectSchema* b,
                                                           const std::vector<std::string>& keys) {
    if (!a || !b) return false;
    for (const auto& k : keys)
        if (!k.empty() && getObjectProperty(a, k) != getObjectProperty(b, k)) return false;
    return true;
}

// Reads the kind field directly, so a "type" or "kind" entry in the object's properties has no
// effect here, unlike in getObjectProperty.
std::string RealWorldObjectMetaInfoStore::getObjectTypeFromId(const std::string& id) {
    RealWorldObjectSchema* o = getObject(id);
    return o ? o->kind : "";
}

}  // namespace RealWorld
}  // namespace QvApp
