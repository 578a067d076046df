/*
 * Builds a SkeletonData from skeleton JSON, or a failure message naming the place of the first
 * fault met. readFile loads the bytes and passes them to read, which parses them and runs a Reader
 * over the tree. The Reader fills one object in a fixed order, because slots look up bones, skins
 * look up slots and atlas regions, and animations look up bones, slots and events. A fault below
 * read is thrown by fail and caught in read, so a half-built skeleton never leaves it. Lengths and
 * positions are multiplied by the load scale as they are read; angles, scale factors and weights
 * are not.
 */
#include "engine/skeleton/SkeletonJson.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <limits>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/skeleton/Atlas.h"
#include "engine/skeleton/AttachmentTimeline.h"
#include "engine/skeleton/BoneVectorTimeline.h"
#include "engine/skeleton/ColorTimeline.h"
#include "engine/skeleton/DrawOrderTimeline.h"
#include "engine/skeleton/HexColor.h"
#include "engine/skeleton/MeshAttachment.h"
#include "engine/skeleton/RegionAttachment.h"
#include "engine/skeleton/RotateTimeline.h"
#include "engine/skeleton/SkeletonData.h"
#include "engine/storage/JsonParse.h"

namespace maros {

namespace {

using Json = nlohmann::ordered_json;
using Failure = Result<std::shared_ptr<const SkeletonData>>;

// Thrown inside the reader only, and turned into the result's message at its boundary.
struct ReadError {
    // Complete text for the caller, place included, so the catch in SkeletonJson::read passes it
    // on without adding the file name.
    std::string message;
};

// Joins place and problem, as in "hero.json: bone 3: has no name". Being noreturn, it lets
// functions with a result end in a call to it, and lets callers use a pointer after a null check
// that ends here.
[[noreturn]] void fail(const std::string& where, const std::string& what) {
    throw ReadError{where + ": " + what};
}

// A JSON number as a float; values a float cannot hold are rejected, not converted.
float toFloat(const Json& value, const std::string& where, const char* key) {
    // Read as a double first so the range test runs before the narrowing: 1e39 is a valid double
    // but exceeds the largest float, and converting it would be undefined.
    double v = value.get<double>();
    if (!std::isfinite(v) || std::fabs(v) > std::numeric_limits<float>::max()) {
        fail(where, std::string("'") + key + "' is out of range");
    }
    return static_cast<float>(v);
}

// A count, index or offset read as a number; values an int cannot hold are rejected.
int toInt(float value, const std::string& where, const std::string& what) {
    // The limits are powers of two because floats near the top of the int range are far apart:
    // 2147483647 as a float becomes 2147483648, which an int cannot hold. So the lower limit is
    // included and the upper one is not. Testing for the good range and negating it also turns
    // away NaN.
    if (!(value >= -2147483648.0f && value < 2147483648.0f)) {
        fail(where, what + " is out of range");
    }
    // The fraction is cut toward zero, so 2.9 gives 2 and -2.9 gives -2.
    return static_cast<int>(value);
}

// Treats a missing key and an explicit null alike: both give the fallback. A value of another type
// is an error, so a number in quotes is refused and not converted.
float number(const Json& object, const char* key, float fallback, const std::string& where) {
    auto it = object.find(key);
    if (it == object.end() || it->is_null()) {
        return fallback;
    }
    if (!it->is_number()) {
        fail(where, std::string("'") + key + "' is not a number");
    }
    return toFloat(*it, where, key);
}

// Follows the same rule as number: missing or null gives the fallback, another type fails. An
// empty string in the file is returned as it is, so callers that need a name test for emptiness
// themselves.
std::string text(const Json& object, const char* key, const std::string& fallback,
                 const std::string& where) {
    auto it = object.find(key);
    if (it == object.end() || it->is_null()) {
        return fallback;
    }
    if (!it->is_string()) {
        fail(where, std::string("'") + key + "' is not a string");
    }
    return it->get<std::string>();
}

// Gives the member itself, by reference into the parsed tree, so the tree must outlive the result.
// Missing and null both come back as a null value, which callers test with is_null before they
// iterate.
const Json& member(const Json& object, const char* key, Json::value_t type,
                   const std::string& where) {
    // Static so that the reference returned for a missing member stays valid after the call.
    static const Json kNull;
    auto it = object.find(key);
    if (it == object.end() || it->is_null()) {
        return kNull;
    }
    // The type tags must be identical. The library has separate tags for signed, unsigned and
    // floating numbers, so this check suits arrays and objects; numbers go through number, which
    // accepts all three.
    if (it->type() != type) {
        fail(where, std::string("'") + key + "' has the wrong type");
    }
    return *it;
}

// A missing, null or empty colour gives a default-constructed Color; any other text must parse, or
// the read fails.
Color color(const Json& object, const char* key, const std::string& where) {
    std::string value = text(object, key, "", where);
    if (value.empty()) {
        return Color{};
    }
    auto parsed = parseHexColor(value);
    if (!parsed) {
        fail(where, "bad colour '" + value + "'");
    }
    return *parsed;
}

// A missing or null array gives an empty vector, the same as an empty array in the file. Callers
// that need values must check the size, as readMesh does for 'uvs'.
std::vector<float> floats(const Json& object, const char* key, const std::string& where) {
    const Json& array = member(object, key, Json::value_t::array, where);
    std::vector<float> values;
    if (array.is_null()) {
        return values;
    }
    values.reserve(array.size());
    for (const Json& value : array) {
        if (!value.is_number()) {
            fail(where, std::string("'") + key + "' holds a value that is not a number");
        }
        values.push_back(toFloat(value, where, key));
    }
    return values;
}

// Names are matched exactly, case included. An unknown one stops the read instead of falling back
// to normal, which would pose the bone wrongly without a word.
TransformMode transformMode(const Json& bone, const std::string& where) {
    std::string mode = text(bone, "transform", "normal", where);
    if (mode == "normal") {
        return TransformMode::Normal;
    }
    if (mode == "onlyTranslation") {
        return TransformMode::OnlyTranslation;
    }
    if (mode == "noRotationOrReflection") {
        return TransformMode::NoRotationOrReflection;
    }
    if (mode == "noScale") {
        return TransformMode::NoScale;
    }
    if (mode == "noScaleOrReflection") {
        return TransformMode::NoScaleOrReflection;
    }
    fail(where, "unknown transform mode '" + mode + "'");
}

// Same scheme as transformMode: no "blend" means normal, and an unknown name is an error.
BlendMode blendMode(const Json& slot, const std::string& where) {
    std::string mode = text(slot, "blend", "normal", where);
    if (mode == "normal") {
        return BlendMode::Normal;
    }
    if (mode == "additive") {
        return BlendMode::Additive;
    }
    if (mode == "multiply") {
        return BlendMode::Multiply;
    }
    if (mode == "screen") {
        return BlendMode::Screen;
    }
    fail(where, "unknown blend mode '" + mode + "'");
}

// State for one read: the name used in messages, the atlas and the load scale. The section methods
// write into the SkeletonData passed to them and hand down a `where` string that grows with depth,
// so a message can name, say, the animation, bone and timeline at fault.
class Reader {
  public:
    Reader(const std::string& fileName, std::shared_ptr<const Atlas> atlas, float scale)
        : file_(fileName), atlas_(std::move(atlas)), scale_(scale) {}

    std::shared_ptr<SkeletonData> read(const Json& root) {
        if (!root.is_object()) {
            fail(file_, "the top level is not an object");
        }
        auto data = std::make_shared<SkeletonData>();
        // Set before any attachment is made, since region hands out references into this atlas and
        // the data has to keep it alive for as long as they are used.
        data->atlas = atlas_;
        data->scale = scale_;
        readHeader(*data, root);
        readBones(*data, root);
        readSlots(*data, root);
        readSkins(*data, root);
        // Events must be complete before animations are read: event keys store pointers to
        // elements of data.events, and adding to that vector later could move them.
        readEvents(*data, root);
        readAnimations(*data, root);
        return data;
    }

  private:
    void readHeader(SkeletonData& data, const Json& root) {
        const Json& header = member(root, "skeleton", Json::value_t::object, file_);
        if (header.is_null()) {
            return;
        }
        std::string where = file_ + ": skeleton";
        data.hash = text(header, "hash", "", where);
        // The bounds are stored at the load scale: a width of 200 read at scale 0.5 becomes 100.
        data.width = number(header, "width", 0, where) * scale_;
        data.height = number(header, "height", 0, where) * scale_;
        data.imagesPath = text(header, "images", "", where);
    }

    // Reads bones so that an index equals the position in data.bones and a parent's index is lower
    // than its child's. Code that walks the list from front to back can then rely on the parent
    // being done first.
    void readBones(SkeletonData& data, const Json& root) {
        const Json& bones = member(root, "bones", Json::value_t::array, file_);
        if (bones.is_null()) {
            return;
        }
        data.bones.reserve(bones.size());
        for (const Json& bone : bones) {
            // Until the name is known, messages use the position, counted from 0; after that they
            // use the name.
            std::string where = file_ + ": bone " + std::to_string(data.bones.size());
            if (!bone.is_object()) {
                fail(where, "is not an object");
            }
            BoneData b;
            b.index = static_cast<int>(data.bones.size());
            b.name = text(bone, "name", "", where);
            if (b.name.empty()) {
                fail(where, "has no name");
            }
            where = file_ + ": bone '" + b.name + "'";
            if (data.findBone(b.name)) {
                fail(where, "is defined twice");
            }
            std::string parent = text(bone, "parent", "", where);
            if (!parent.empty()) {
                // The lookup covers just the bones pushed so far, so a parent listed later, or a
                // bone naming itself, is reported as not defined. It also means the first bone
                // cannot name a parent.
                const BoneData* parentData = data.findBone(parent);
                if (parentData == nullptr) {
                    fail(where, "parent '" + parent + "' is not defined before it");
                }
                // The index is kept, not the pointer, because the pointer refers to an element of
                // a vector that is still being filled.
                b.parent = parentData->index;
            } else if (!data.bones.empty()) {
                fail(where, "has no parent; only the first bone may be the root");
            }
            // Length and position take the load scale. Rotation, scale and shear do not depend on
            // the size of the skeleton and are stored as written, with 1 as the neutral scale.
            b.length = number(bone, "length", 0, where) * scale_;
            b.x = number(bone, "x", 0, where) * scale_;
            b.y = number(bone, "y", 0, where) * scale_;
            b.rotation = number(bone, "rotation", 0, where);
            b.scaleX = number(bone, "scaleX", 1, where);
            b.scaleY = number(bone, "scaleY", 1, where);
            b.shearX = number(bone, "shearX", 0, where);
            b.shearY = number(bone, "shearY", 0, where);
            b.transformMode = transformMode(bone, where);
            data.bones.push_back(std::move(b));
        }
    }

    void readSlots(SkeletonData& data, const Json& root) {
        const Json& slots = member(root, "slots", Json::value_t::array, file_);
        if (slots.is_null()) {
            return;
        }
        data.slots.reserve(slots.size());
        for (const Json& slot : slots) {
            std::string where = file_ + ": slot " + std::to_string(data.slots.size());
            if (!slot.is_object()) {
                fail(where, "is not an object");
            }
            SlotData s;
            s.index = static_cast<int>(data.slots.size());
            s.name = text(slot, "name", "", where);
            if (s.name.empty()) {
                fail(where, "has no name");
            }
            where = file_ + ": slot '" + s.name + "'";
            if (data.findSlot(s.name)) {
                fail(where, "is defined twice");
            }
            std::string bone = text(slot, "bone", "", where);
            // A slot with no "bone" looks up an empty name. Bones without a name were refused
            // earlier, so that finds nothing and the slot fails here.
            const BoneData* boneData = data.findBone(bone);
            if (boneData == nullptr) {
                fail(where, "bone '" + bone + "' is not defined");
            }
            s.bone = boneData->index;
            s.color = color(slot, "color", where);
            // Stored by name and not checked, since the skins that hold the attachments are read
            // after the slots.
            s.attachmentName = text(slot, "attachment", "", where);
            s.blendMode = blendMode(slot, where);
            data.slots.push_back(std::move(s));
        }
    }

    void readSkins(SkeletonData& data, const Json& root) {
        // Looked up by hand because member accepts one type, while skins may be either an object
        // keyed by skin name or an array.
        auto it = root.find("skins");
        if (it == root.end() || it->is_null()) {
            return;
        }
        if (it->is_object()) {
            for (const auto& [name, slots] : it->items()) {
                readSkin(data, name, slots);
            }
        } else if (it->is_array()) {
            // Later exports list skins as objects with a name and their attachments.
            for (const Json& skin : *it) {
                std::string where = file_ + ": skin " + std::to_string(data.skins.size());
                if (!skin.is_object()) {
                    fail(where, "is not an object");
                }
                // A missing name becomes empty and a missing "attachments" becomes null. readSkin
                // refuses the first and takes the second as a skin with nothing in it, so both
                // layouts share one set of checks.
                readSkin(data, text(skin, "name", "", where),
                         member(skin, "attachments", Json::value_t::object, where));
            }
        } else {
            fail(file_, "'skins' has the wrong type");
        }
    }

    // Adds one skin from an object that maps slot names to objects of attachments. The skin is
    // filled as a local and pushed at the end, even when it holds no attachments, so its name can
    // still be found.
    void readSkin(SkeletonData& data, const std::string& name, const Json& slots) {
        std::string where = file_ + ": skin '" + name + "'";
        if (name.empty()) {
            fail(where, "has no name");
        }
        if (data.findSkin(name)) {
            fail(where, "is defined twice");
        }
        Skin skin(name);
        if (!slots.is_null()) {
            if (!slots.is_object()) {
                fail(where, "is not an object");
            }
            for (const auto& [slotName, attachments] : slots.items()) {
                std::string slotWhere = where + ", slot '" + slotName + "'";
                const SlotData* slot = data.findSlot(slotName);
                if (slot == nullptr) {
                    fail(slotWhere, "is not defined");
                }
                if (!attachments.is_object()) {
                    fail(slotWhere, "is not an object");
                }
                for (const auto& [attachmentName, attachment] : attachments.items()) {
                    std::string attachmentWhere =
                        slotWhere + ", attachment '" + attachmentName + "'";
                    auto made =
                        readAttachment(data, *slot, attachmentName, attachment, attachmentWhere);
                    // Null means a type that readAttachment ignores. The skin then has no entry of
                    // that name, and the read goes on.
                    if (made) {
                        // Filed under the key from the skin, not the attachment's own "name",
                        // which may differ.
                        skin.addAttachment(slot->index, attachmentName, std::move(made));
                    }
                }
            }
        }
        data.skins.push_back(std::move(skin));
    }

    // Finds the atlas region for a path, or fails. With no atlas each lookup fails, so a skeleton
    // can be read without one just as long as it has no region or mesh attachments. The reference
    // points into the atlas.
    const AtlasRegion& region(const std::string& path, const std::string& where) {
        const AtlasRegion* found = atlas_ ? atlas_->findRegion(path) : nullptr;
        if (found == nullptr) {
            fail(where, "region '" + path + "' is not in the atlas");
        }
        return *found;
    }

    std::shared_ptr<const Attachment> readAttachment(const SkeletonData& data, const SlotData& slot,
                                                     const std::string& key, const Json& value,
                                                     const std::string& where) {
        if (!value.is_object()) {
            fail(where, "is not an object");
        }
        // The three fallbacks form a chain: the name defaults to the skin's key and the path
        // defaults to the name. An entry "head" with neither uses region "head"; with "name":
        // "head2" it uses region "head2"; with a "path" as well, the path picks the region.
        std::string type = text(value, "type", "region", where);
        std::string name = text(value, "name", key, where);
        std::string path = text(value, "path", name, where);
        if (type == "region") {
            RegionAttachment::Placement placement;
            placement.x = number(value, "x", 0, where) * scale_;
            placement.y = number(value, "y", 0, where) * scale_;
            placement.rotation = number(value, "rotation", 0, where);
            placement.scaleX = number(value, "scaleX", 1, where);
            placement.scaleY = number(value, "scaleY", 1, where);
            // The default of 32 is in file units and is scaled like a written value, so at scale
            // 0.5 a missing width becomes 16.
            placement.width = number(value, "width", 32, where) * scale_;
            placement.height = number(value, "height", 32, where) * scale_;
            return std::make_shared<RegionAttachment>(name, path, region(path, where), placement,
                                                      color(value, "color", where));
        }
        if (type == "mesh") {
            return readMesh(data, value, name, path, where);
        }
        // Linked meshes, bounding boxes, paths, points and clipping are not drawn here.
        logInfo(where, ": attachment type '", type, "' is ignored");
        return nullptr;
    }

    // Reads a mesh whose vertices follow one bone or are weighted over several. No flag in the
    // file tells the two apart; the length of 'vertices' against 'uvs' does. Bone numbers are
    // checked against data.bones, so the bones must have been read already.
    std::shared_ptr<const Attachment> readMesh(const SkeletonData& data, const Json& value,
                                               const std::string& name, const std::string& path,
                                               const std::string& where) {
        MeshAttachment::Geometry geometry;
        geometry.regionUVs = floats(value, "uvs", where);
        if (geometry.regionUVs.empty() || geometry.regionUVs.size() % 2 != 0) {
            fail(where, "'uvs' must hold x y pairs");
        }
        std::size_t vertexCount = geometry.regionUVs.size() / 2;
        std::vector<float> vertices = floats(value, "vertices", where);
        // Equal lengths mean plain x y pairs. A weighted vertex takes at least 5 numbers, a count
        // and four for one bone, against 2 in 'uvs', so a weighted list cannot have this length:
        // with 4 vertices 'uvs' holds 8 numbers, and weighted data holds 20 or more.
        if (vertices.size() == geometry.regionUVs.size()) {
            for (float& v : vertices) {
                v *= scale_;
            }
            geometry.vertices = std::move(vertices);
        } else {
            // Weighted: per vertex a bone count, then bone index, x, y, weight per bone.
            std::size_t i = 0;
            for (std::size_t vertex = 0; vertex < vertexCount; ++vertex) {
                if (i >= vertices.size()) {
                    fail(where, "weighted 'vertices' end early");
                }
                int count = toInt(vertices[i++], where, "a weighted vertex's bone count");
                // At this point i is past the count, so the rest of this vertex needs 4 numbers
                // per bone. For a count of 2 read at position 0, i is 1 and 1 + 8 = 9 numbers must
                // exist. The sign is tested first, because a negative count cast to size_t would
                // become huge.
                if (count <= 0 || i + 4 * static_cast<std::size_t>(count) > vertices.size()) {
                    fail(where, "weighted 'vertices' are malformed");
                }
                // Counts and bone indices share this list, while x, y and weight go to
                // weightedVertices. A vertex on bones 0 and 3 adds 2, 0, 3 here and six floats
                // there, so a reader must walk both lists in step.
                geometry.bones.push_back(count);
                for (int k = 0; k < count; ++k) {
                    int bone = toInt(vertices[i], where, "a weighted vertex's bone");
                    if (bone < 0 || bone >= static_cast<int>(data.bones.size())) {
                        fail(where, "weighted vertex names bone " + std::to_string(bone) +
                                        " that does not exist");
                    }
                    geometry.bones.push_back(bone);
                    geometry.weightedVertices.push_back(vertices[i + 1] * scale_);
                    geometry.weightedVertices.push_back(vertices[i + 2] * scale_);
                    // The weight is a proportion, so it does not take the load scale as x and y
                    // do.
                    geometry.weightedVertices.push_back(vertices[i + 3]);
                    i += 4;
                }
            }
            // Numbers left over after the last vertex mean that 'vertices' describes more vertices
            // than 'uvs' does.
            if (i != vertices.size()) {
                fail(where, "weighted 'vertices' do not match 'uvs'");
            }
        }
        std::vector<float> triangles = floats(value, "triangles", where);
        if (triangles.size() % 3 != 0) {
            fail(where, "'triangles' is not a list of index triples");
        }
        for (float index : triangles) {
            // Checked before the cast, so that each index kept refers to one of the vertexCount
            // vertices. With 4 vertices, 0 to 3 pass and 4 fails.
            if (index < 0 || index >= static_cast<float>(vertexCount)) {
                fail(where, concat("triangle index ", index, " is out of range"));
            }
            geometry.triangles.push_back(static_cast<std::int32_t>(index));
        }
        geometry.hullLength = toInt(number(value, "hull", 0, where), where, "'hull'");
        geometry.width = number(value, "width", 0, where) * scale_;
        geometry.height = number(value, "height", 0, where) * scale_;
        return std::make_shared<MeshAttachment>(name, path, region(path, where),
                                                std::move(geometry), color(value, "color", where));
    }

    // Reads the event definitions. Their int, float and string values serve as defaults for the
    // keys that fire them, see readEventKeys.
    void readEvents(SkeletonData& data, const Json& root) {
        const Json& events = member(root, "events", Json::value_t::object, file_);
        if (events.is_null()) {
            return;
        }
        data.events.reserve(events.size());
        for (const auto& [name, value] : events.items()) {
            std::string where = file_ + ": event '" + name + "'";
            if (!value.is_object()) {
                fail(where, "is not an object");
            }
            EventData event;
            event.name = name;
            event.intValue = toInt(number(value, "int", 0, where), where, "'int'");
            event.floatValue = number(value, "float", 0, where);
            event.stringValue = text(value, "string", "", where);
            data.events.push_back(std::move(event));
        }
    }

    // The interpolation from one key to the next. The four control values count when the type is
    // Bezier; the defaults are the points (0, 0) and (1, 1).
    struct Curve {
        CurveType type = CurveType::Linear;
        float cx1 = 0, cy1 = 0, cx2 = 1, cy2 = 1;
    };

    // Accepts each way a key may state its curve: nothing or "linear", "stepped", an array of four
    // numbers, or a number with the other three in "c2", "c3" and "c4". The last two give the same
    // result: [0.25, 0, 0.75, 1] equals "curve": 0.25 with "c3": 0.75.
    Curve curve(const Json& key, const std::string& where) {
        Curve result;
        auto it = key.find("curve");
        if (it == key.end() || it->is_null()) {
            return result;
        }
        if (it->is_string()) {
            std::string name = it->get<std::string>();
            if (name == "stepped") {
                result.type = CurveType::Stepped;
            } else if (name != "linear") {
                fail(where, "unknown curve '" + name + "'");
            }
            return result;
        }
        if (it->is_array()) {
            std::vector<float> points = floats(key, "curve", where);
            if (points.size() != 4) {
                fail(where, "a bezier curve needs 4 numbers");
            }
            result = {CurveType::Bezier, points[0], points[1], points[2], points[3]};
            return result;
        }
        if (it->is_number()) {
            // The number under "curve" is cx1. The others may be left out one by one and then take
            // the values of Curve's defaults: cy1 0, cx2 1, cy2 1.
            result = {CurveType::Bezier, toFloat(*it, where, "curve"), number(key, "c2", 0, where),
                      number(key, "c3", 1, where), number(key, "c4", 1, where)};
            return result;
        }
        fail(where, "'curve' has the wrong type");
    }

    // Gives a key's time after checking it against the key before. Equal times are allowed. A
    // missing time means 0, so it fits at the start of a list: 0, 0.5, 0.5 passes, but leaving out
    // the time after a key at 0.5 fails.
    float keyTime(const Json& key, float previous, const std::string& where) {
        if (!key.is_object()) {
            fail(where, "a key is not an object");
        }
        float time = number(key, "time", 0, where);
        if (time < previous || time < 0) {
            fail(where, "keys are not in time order");
        }
        return time;
    }

    void readAnimations(SkeletonData& data, const Json& root) {
        const Json& animations = member(root, "animations", Json::value_t::object, file_);
        if (animations.is_null()) {
            return;
        }
        data.animations.reserve(animations.size());
        for (const auto& [name, value] : animations.items()) {
            std::string where = file_ + ": animation '" + name + "'";
            if (!value.is_object()) {
                fail(where, "is not an object");
            }
            std::vector<std::unique_ptr<Timeline>> timelines;
            EventTimeline events;
            // Raised by each of the four readers below to the latest key time they find, so the
            // animation lasts until its last key. One without keys has duration 0.
            float duration = 0.0f;
            readBoneTimelines(data, value, where, timelines, duration);
            readSlotTimelines(data, value, where, timelines, duration);
            readDrawOrder(data, value, where, timelines, duration);
            readEventKeys(data, value, where, events, duration);
            data.animations.emplace_back(name, std::move(timelines), std::move(events), duration);
        }
    }

    // Walks animation[section]: an object from bone or slot names to objects from timeline kinds
    // to lists of keys. `find` gives the named bone or slot, or null; `read(index, kind, list,
    // where)` adds the timeline of one list and gives its last key's time.
    template <typename Find, typename Read>
    void readTimelineLists(const Json& animation, const char* section, const char* noun,
                           const std::string& where, Find find, Read read, float& duration) {
        const Json& owners = member(animation, section, Json::value_t::object, where);
        if (owners.is_null()) {
            return;
        }
        for (const auto& [name, lists] : owners.items()) {
            std::string ownerWhere = where + ", " + noun + " '" + name + "'";
            // `find` returns a pointer to bone or slot data, and just its index is passed on;
            // timelines refer to their target by index.
            const auto* owner = find(name);
            if (owner == nullptr) {
                fail(ownerWhere, "is not defined");
            }
            if (!lists.is_object()) {
                fail(ownerWhere, "is not an object");
            }
            for (const auto& [kind, list] : lists.items()) {
                std::string timelineWhere = ownerWhere + ", " + kind;
                if (!list.is_array()) {
                    fail(timelineWhere, "is not a list of keys");
                }
                // Keys are in time order, so the last key's time is the list's latest and a
                // maximum over the lists is enough.
                duration = std::max(duration, read(owner->index, kind, list, timelineWhere));
            }
        }
    }

    // Calls `add(key, time)` for each key of a list, checking the times; gives the last time, 0
    // for an empty list.
    template <typename Add>
    float readKeys(const Json& list, const std::string& where, Add add) {
        float previous = 0.0f;
        for (const Json& key : list) {
            // The time is checked before `add` runs, so timelines receive their frames in order
            // and need not sort them.
            float time = keyTime(key, previous, where);
            add(key, time);
            previous = time;
        }
        return previous;
    }

    // Adds a timeline for each list of keys under "bones". An empty list still adds one, without
    // frames, and leaves the duration alone.
    void readBoneTimelines(const SkeletonData& data, const Json& animation,
                           const std::string& where,
                           std::vector<std::unique_ptr<Timeline>>& timelines, float& duration) {
        auto find = [&](const std::string& name) { return data.findBone(name); };
        auto read = [&](int bone, const std::string& kind, const Json& list,
                        const std::string& listWhere) {
            if (kind == "rotate") {
                auto timeline = std::make_unique<RotateTimeline>(bone);
                float last = readKeys(list, listWhere, [&](const Json& key, float time) {
                    Curve c = curve(key, listWhere);
                    timeline->addFrame(time, number(key, "angle", 0, listWhere), c.type, c.cx1,
                                       c.cy1, c.cx2, c.cy2);
                });
                timelines.push_back(std::move(timeline));
                return last;
            }
            if (kind == "translate" || kind == "scale" || kind == "shear") {
                TimelineKind timelineKind = kind == "translate" ? TimelineKind::Translate
                                            : kind == "scale"   ? TimelineKind::Scale
                                                                : TimelineKind::Shear;
                // A missing axis takes the neutral value of its kind: 1 for scale, where 0 would
                // flatten the bone, and 0 for translate and shear.
                float fallback = timelineKind == TimelineKind::Scale ? 1.0f : 0.0f;
                // Translation is a distance and must match the scaled bone positions, so at load
                // scale 0.5 an x of 10 becomes 5. A scale key of 2 stays 2, and shear stays as
                // written.
                float factor = timelineKind == TimelineKind::Translate ? scale_ : 1.0f;
                auto timeline = std::make_unique<BoneVectorTimeline>(timelineKind, bone);
                float last = readKeys(list, listWhere, [&](const Json& key, float time) {
                    Curve c = curve(key, listWhere);
                    timeline->addFrame(time, number(key, "x", fallback, listWhere) * factor,
                                       number(key, "y", fallback, listWhere) * factor, c.type,
                                       c.cx1, c.cy1, c.cx2, c.cy2);
                });
                timelines.push_back(std::move(timeline));
                return last;
            }
            // fail does not return, so the lambda's return type is still deduced as float from the
            // returns above.
            fail(listWhere, "is not a bone timeline");
        };
        readTimelineLists(animation, "bones", "bone", where, find, read, duration);
    }

    // Works like readBoneTimelines, for attachment and colour keys. Attachment keys take no curve,
    // since a name cannot be blended with the next; a missing or null name is stored as an empty
    // one.
    void readSlotTimelines(const SkeletonData& data, const Json& animation,
                           const std::string& where,
                           std::vector<std::unique_ptr<Timeline>>& timelines, float& duration) {
        auto find = [&](const std::string& name) { return data.findSlot(name); };
        auto read = [&](int slot, const std::string& kind, const Json& list,
                        const std::string& listWhere) {
            if (kind == "attachment") {
                auto timeline = std::make_unique<AttachmentTimeline>(slot);
                float last = readKeys(list, listWhere, [&](const Json& key, float time) {
                    timeline->addFrame(time, text(key, "name", "", listWhere));
                });
                timelines.push_back(std::move(timeline));
                return last;
            }
            if (kind == "color") {
                auto timeline = std::make_unique<ColorTimeline>(slot);
                float last = readKeys(list, listWhere, [&](const Json& key, float time) {
                    Curve c = curve(key, listWhere);
                    timeline->addFrame(time, color(key, "color", listWhere), c.type, c.cx1, c.cy1,
                                       c.cx2, c.cy2);
                });
                timelines.push_back(std::move(timeline));
                return last;
            }
            if (kind == "twoColor") {
                logInfo(listWhere, ": tint-black timelines are ignored");
                // Nothing is added to timelines, and the 0 leaves the duration as it was. The keys
                // of this list are not looked at, so their times do not lengthen the animation.
                return 0.0f;
            }
            fail(listWhere, "is not a slot timeline");
        };
        readTimelineLists(animation, "slots", "slot", where, find, read, duration);
    }

    // Turns keys that list slot offsets into full draw orders, where order[place] is the index of
    // the slot drawn at that place.
    void readDrawOrder(const SkeletonData& data, const Json& animation, const std::string& where,
                       std::vector<std::unique_ptr<Timeline>>& timelines, float& duration) {
        auto it = animation.find("drawOrder");
        if (it == animation.end()) {
            // Both spellings are accepted. "draworder" is tried just when "drawOrder" is absent; a
            // "drawOrder" that is null ends the search.
            it = animation.find("draworder");
        }
        if (it == animation.end() || it->is_null()) {
            return;
        }
        std::string orderWhere = where + ", drawOrder";
        if (!it->is_array()) {
            fail(orderWhere, "is not a list of keys");
        }
        auto timeline = std::make_unique<DrawOrderTimeline>();
        int slotCount = static_cast<int>(data.slots.size());
        float last = readKeys(*it, orderWhere, [&](const Json& key, float time) {
            const Json& offsets = member(key, "offsets", Json::value_t::array, orderWhere);
            if (offsets.is_null()) {
                // A key without offsets is stored as an empty order. An "offsets" array with
                // nothing in it goes on below instead and yields the full list 0, 1, 2 and so on.
                timeline->addFrame(time, {});
                return;
            }
            // Slots named in offsets move by their offset; the rest keep their relative order
            // in the places left free.
            std::vector<int> order(slotCount, -1);
            std::vector<int> unchanged;
            // The next slot not yet sorted into moved or unchanged. It only goes up, so one pass
            // over the slots is enough, provided the offsets come in slot order.
            int original = 0;
            for (const Json& offset : offsets) {
                if (!offset.is_object()) {
                    fail(orderWhere, "an offset is not an object");
                }
                std::string slotName = text(offset, "slot", "", orderWhere);
                const SlotData* slot = data.findSlot(slotName);
                if (slot == nullptr) {
                    fail(orderWhere, "slot '" + slotName + "' is not defined");
                }
                // After a slot is placed, original is one past it, so this refuses a slot named
                // twice as well as one out of order. It also keeps the loop below, which counts up
                // to slot->index, from running past its target.
                if (slot->index < original) {
                    fail(orderWhere, "offsets are not in slot order");
                }
                while (original != slot->index) {
                    unchanged.push_back(original++);
                }
                // Added as long long, because an index plus an offset near the int limit would
                // overflow an int before the range check.
                long long place =
                    static_cast<long long>(original) +
                    toInt(number(offset, "offset", 0, orderWhere), orderWhere, "'offset'");
                if (place < 0 || place >= slotCount ||
                    order[static_cast<std::size_t>(place)] != -1) {
                    fail(orderWhere, "slot '" + slotName + "' moves out of the slot list");
                }
                // With 5 slots, moving slot 1 by +2 and slot 3 by -3 sets order[3] = 1 and
                // order[0] = 3, and leaves 0, 2 and 4 in unchanged.
                order[static_cast<std::size_t>(place)] = original++;
            }
            while (original < slotCount) {
                unchanged.push_back(original++);
            }
            // Filled from the back because the unchanged slots are taken from the end of their
            // list, which keeps their relative order. In the example, places 4, 2 and 1 receive 4,
            // 2 and 0, giving 3, 0, 2, 1, 4. Each slot is either placed or unchanged, so the free
            // places and the unchanged slots are equal in number.
            for (int i = slotCount - 1; i >= 0; --i) {
                if (order[i] == -1) {
                    if (unchanged.empty()) {
                        fail(orderWhere, "offsets leave a gap");
                    }
                    order[i] = unchanged.back();
                    unchanged.pop_back();
                }
            }
            timeline->addFrame(time, std::move(order));
        });
        timelines.push_back(std::move(timeline));
        duration = std::max(duration, last);
    }

    // Adds event keys to the animation's EventTimeline. A value left out of a key is taken from
    // the event's definition, each of the three on its own.
    void readEventKeys(const SkeletonData& data, const Json& animation, const std::string& where,
                       EventTimeline& events, float& duration) {
        const Json& list = member(animation, "events", Json::value_t::array, where);
        if (list.is_null()) {
            return;
        }
        std::string eventsWhere = where + ", events";
        float last = readKeys(list, eventsWhere, [&](const Json& key, float time) {
            std::string name = text(key, "name", "", eventsWhere);
            const EventData* event = data.findEvent(name);
            if (event == nullptr) {
                fail(eventsWhere, "event '" + name + "' is not defined");
            }
            SkeletonEvent fired;
            // Points into data.events, so this stays valid while the SkeletonData lives and its
            // events are not added to or moved.
            fired.data = event;
            fired.time = time;
            fired.intValue =
                toInt(number(key, "int", static_cast<float>(event->intValue), eventsWhere),
                      eventsWhere, "'int'");
            fired.floatValue = number(key, "float", event->floatValue, eventsWhere);
            fired.stringValue = text(key, "string", event->stringValue, eventsWhere);
            events.addEvent(std::move(fired));
        });
        duration = std::max(duration, last);
    }

    // A reference, not a copy: the string must outlive the Reader. In SkeletonJson::read the
    // Reader is a local that ends before the file name does.
    const std::string& file_;
    std::shared_ptr<const Atlas> atlas_;
    float scale_;
};

}  // namespace

// The boundary where faults become results. Parse errors return at once; ReadError and standard
// exceptions from the Reader are caught here. The data is handed out as const, so callers share it
// without changing it.
Result<std::shared_ptr<const SkeletonData>> SkeletonJson::read(std::string_view text,
                                                               const std::string& fileName,
                                                               std::shared_ptr<const Atlas> atlas,
                                                               float scale) {
    Result<Json> root = parseOrderedJson(text, fileName);
    if (!root) {
        return Failure::failure(root.error());
    }
    try {
        Reader reader(fileName, std::move(atlas), scale);
        return std::shared_ptr<const SkeletonData>(reader.read(*root));
    } catch (const ReadError& error) {
        // ReadError does not derive from std::exception and needs its own handler. Its message
        // already begins with the file name, while the handler below has to add it.
        return Failure::failure(error.message);
    } catch (const std::exception& error) {  // the JSON library's faults among them
        return Failure::failure(fileName + ": " + error.what());
    }
}

Result<std::shared_ptr<const SkeletonData>> SkeletonJson::readFile(
    const std::string& path, std::shared_ptr<const Atlas> atlas, float scale) {
    // Binary mode passes the bytes on unchanged, with no line-end translation on platforms that do
    // it.
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return Failure::failure(path + ": cannot be opened");
    }
    std::ostringstream content;
    content << in.rdbuf();
    // The temporary string lives until read returns, which covers the view made from it. The path
    // serves as the file name, so messages from the parser and the Reader start with it.
    return read(content.str(), path, std::move(atlas), scale);
}

}  // namespace maros
