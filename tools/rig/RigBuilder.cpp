/*
 * Turns a rig described in JSON into three texts that must fit together: a skeleton, an atlas and
 * an SVG page with the pictures. The build reads the bones first, then the parts and their
 * pictures, has PagePacker place these, and writes page and atlas from the same places before
 * slots, skin and animations. Positions start in art space, where y points down, and are made
 * relative to a bone, scaled and turned to y up. A Context carries the bones and the first error
 * through the helpers; an error ends the build with nothing but its message in the output.
 */
#include "tools/rig/RigBuilder.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <sstream>
#include <vector>

#include "tools/rig/PagePacker.h"

namespace maros {

namespace {

using Json = nlohmann::ordered_json;

struct BonePlace {
    std::string name;
    std::string parent;
    double x = 0.0;  // art space
    double y = 0.0;
};

struct Picture {
    std::string slot;
    std::string attachment;
    std::string region;
    double x0 = 0.0, y0 = 0.0, x1 = 0.0, y1 = 0.0;  // art-space box, widened to the pixel grid
    std::string svg;
    Json part;
    PagePacker::Item item;
};

double round3(double v) {
    return std::round(v * 1000.0) / 1000.0;
}

// Curve of a key: absent = ease in and out, "l" linear, "s" stepped, "in"/"out" one-sided
// easing, or the four bezier numbers as they are.
void putCurve(Json& key, const Json& curve) {
    // "l" matches none of the branches, so that the key gets no "curve" at all.
    if (curve.is_null()) {
        key["curve"] = Json::array({0.25, 0.0, 0.75, 1.0});
    } else if (curve.is_array()) {
        key["curve"] = curve;
    } else if (curve == "s") {
        key["curve"] = "stepped";
    } else if (curve == "in") {
        key["curve"] = Json::array({0.55, 0.0, 1.0, 0.45});
    } else if (curve == "out") {
        key["curve"] = Json::array({0.0, 0.55, 0.45, 1.0});
    }
}

// Keys are short arrays such as [time, angle, curve]. A field past the end reads as null, which
// putCurve takes as easing in and out, so the curve can be left out.
Json at(const Json& keys, std::size_t index, std::size_t field) {
    const Json& key = keys[index];
    return field < key.size() ? key[field] : Json();
}

// A bone's position in bones is also its number in the skeleton and in the mesh vertices, and
// boneIndex gives that position by name. rig is a reference and has to outlive the Context.
struct Context {
    const Json& rig;
    double scale;
    std::vector<BonePlace> bones;
    std::map<std::string, std::size_t> boneIndex;
    std::string error;
};

// Keeps the first message and returns false, so that a caller can hand the result straight on.
bool fail(Context& c, std::string message) {
    if (c.error.empty()) {
        c.error = std::move(message);
    }
    return false;
}

bool readBones(Context& c) {
    const Json& bones = c.rig.value("bones", Json::object());
    // Parents first, whatever order the plan and the character gave them in.
    std::vector<std::string> pending;
    for (auto it = bones.begin(); it != bones.end(); ++it) {
        if (!it->is_null()) {
            pending.push_back(it.key());
        }
    }
    // Each pass places the bones whose parent is already placed. For hand, arm and root in that
    // order, the first pass places root, the second arm and the third hand. Null bones were left
    // out above, so a bone that names one as its parent fails.
    while (!pending.empty()) {
        std::size_t before = pending.size();
        for (auto it = pending.begin(); it != pending.end();) {
            const Json& bone = bones[*it];
            std::string parent = bone.value("parent", "");
            if (!parent.empty() && !c.boneIndex.count(parent)) {
                ++it;
                continue;
            }
            if (parent.empty() && !c.bones.empty()) {
                return fail(c, "bone '" + *it + "' has no parent; only the root may lack one");
            }
            Json place = bone.value("at", Json::array({0, 0}));
            c.boneIndex[*it] = c.bones.size();
            c.bones.push_back({*it, parent, place[0].get<double>(), place[1].get<double>()});
            it = pending.erase(it);
        }
        // A pass that places nothing means a missing parent or a ring of parents, and without this
        // test the loop would not end.
        if (pending.size() == before) {
            return fail(c, "bone '" + pending.front() + "': its parent is not a bone of the rig");
        }
    }
    if (c.bones.empty()) {
        return fail(c, "the rig has no bones");
    }
    return true;
}

// A parent at (100, 200), a bone at (130, 150) and scale 0.5 give x = 30 * 0.5 = 15 and y = 50 *
// 0.5 = 25. The root is measured from the art origin.
Json boneJson(const Context& c) {
    Json out = Json::array();
    for (const BonePlace& bone : c.bones) {
        Json b;
        b["name"] = bone.name;
        double px = 0.0, py = 0.0;
        if (!bone.parent.empty()) {
            b["parent"] = bone.parent;
            const BonePlace& parent = c.bones[c.boneIndex.at(bone.parent)];
            px = parent.x;
            py = parent.y;
        }
        b["x"] = round3((bone.x - px) * c.scale);
        b["y"] = round3(-(bone.y - py) * c.scale);
        out.push_back(b);
    }
    return out;
}

// A strip mesh: columns of two vertices across the box, along the chain of bones; each vertex
// is bound to the two chain bones around it, by its place between their origins.
Json stripMesh(Context& c, const Picture& p, const Json& chain, bool alongY, int columns) {
    // Indexes into c.bones. An unknown name returns null with the message in c, so the caller must
    // look at c.error rather than at the result.
    std::vector<std::size_t> chainBones;
    for (const Json& name : chain) {
        auto found = c.boneIndex.find(name.get<std::string>());
        if (found == c.boneIndex.end()) {
            fail(c, "part '" + p.slot + "': strip bone '" + name.get<std::string>() +
                        "' is not a bone of the rig");
            return Json();
        }
        chainBones.push_back(found->second);
    }
    Json uvs = Json::array(), vertices = Json::array(), triangles = Json::array();
    double w = p.x1 - p.x0, h = p.y1 - p.y0;
    for (int i = 0; i <= columns; ++i) {
        double f = double(i) / columns;
        for (int side = 0; side < 2; ++side) {
            double vx = alongY ? p.x0 + side * w : p.x0 + f * w;
            double vy = alongY ? p.y0 + f * h : p.y0 + side * h;
            double along = alongY ? vy : vx;
            // Find the chain segment that holds this point.
            std::size_t a = 0, b = 0;
            double t = 0.0;
            // For bones at x 0, 100 and 200, a point at 150 fails the first segment and gets a =
            // 1, b = 2, t = 0.5 from the second. A point at 230 lies past the end; the last
            // segment takes it all the same and t is clamped to 1.
            for (std::size_t k = 0; k + 1 < chainBones.size(); ++k) {
                const BonePlace& ba = c.bones[chainBones[k]];
                const BonePlace& bb = c.bones[chainBones[k + 1]];
                double pa = alongY ? ba.y : ba.x, pb = alongY ? bb.y : bb.x;
                double lo = std::min(pa, pb), hi = std::max(pa, pb);
                bool first = k == 0, last = k + 2 == chainBones.size();
                if ((along >= lo || first) && (along <= hi || last)) {
                    a = k;
                    b = k + 1;
                    t = pb == pa ? 0.0 : std::clamp((along - pa) / (pb - pa), 0.0, 1.0);
                    if (along >= lo && along <= hi) {
                        break;
                    }
                }
            }
            if (chainBones.size() == 1) {
                t = 0.0;
            }
            uvs.push_back(round3((vx - p.x0) / w));
            uvs.push_back(round3((vy - p.y0) / h));
            std::vector<std::pair<std::size_t, double>> weights;
            // A share of a thousandth or less is dropped, so a vertex right beside a bone is bound
            // to it alone. A chain of one bone takes the whole weight.
            if (t < 0.999 || chainBones.size() == 1) {
                weights.push_back({chainBones[a], 1.0 - t});
            }
            if (t > 0.001 && chainBones.size() > 1) {
                weights.push_back({chainBones[b], t});
            }
            // A vertex is written as the number of its bones, then for each bone its number, x, y
            // and weight. With t = 0.25 there are two entries, weighing 0.75 and 0.25, and each
            // gives the same point as seen from its own bone.
            vertices.push_back(weights.size());
            for (auto [bone, weight] : weights) {
                const BonePlace& place = c.bones[bone];
                vertices.push_back(bone);
                vertices.push_back(round3((vx - place.x) * c.scale));
                vertices.push_back(round3(-(vy - place.y) * c.scale));
                vertices.push_back(round3(weight));
            }
        }
        // Joins this pair to the next by two triangles, so the last pair starts none. For i = 1
        // they are 2, 3, 4 and 4, 3, 5.
        if (i < columns) {
            int top = 2 * i;
            triangles.insert(triangles.end(), {top, top + 1, top + 2, top + 2, top + 1, top + 3});
        }
    }
    Json mesh;
    mesh["type"] = "mesh";
    mesh["path"] = p.region;
    mesh["uvs"] = uvs;
    mesh["triangles"] = triangles;
    mesh["vertices"] = vertices;
    mesh["hull"] = 2 * (columns + 1);
    mesh["width"] = round3(w * c.scale);
    mesh["height"] = round3(h * c.scale);
    return mesh;
}

// A rotate key is [time, angle, curve]; the other kinds are [time, x, y, curve], which moves the
// curve to field 3. Translations are lengths, so they are scaled and y is turned: [0.2, 10, 20] at
// scale 0.5 gives x 5 and y -10. Other values pass unchanged.
Json convertKeys(const Json& keys, const std::string& kind, double scale) {
    Json out = Json::array();
    for (std::size_t i = 0; i < keys.size(); ++i) {
        Json key;
        key["time"] = at(keys, i, 0);
        std::size_t curveField = 2;
        if (kind == "rotate") {
            key["angle"] = at(keys, i, 1);
        } else if (kind == "translate") {
            key["x"] = round3(at(keys, i, 1).get<double>() * scale);
            key["y"] = round3(-at(keys, i, 2).get<double>() * scale);
            curveField = 3;
        } else {
            key["x"] = at(keys, i, 1);
            key["y"] = at(keys, i, 2);
            curveField = 3;
        }
        // A curve leads to the next key, so the last one has none.
        if (i + 1 < keys.size()) {
            putCurve(key, at(keys, i, curveField));
        }
        out.push_back(key);
    }
    return out;
}

}  // namespace

// Writes no file: the results are strings. pageFile is the name under which the atlas refers to
// the page.
RigBuilder::Output RigBuilder::build(const Json& rig, const std::string& pageFile) {
    Output out;
    Context c{rig, rig.value("scale", 1.0), {}, {}, {}};
    // Pixels on the page for one art unit, apart from scale, which is skeleton units for one art
    // unit; a sharper page leaves the bones as they are.
    double resolution = rig.value("resolution", 1.0);
    if (!readBones(c)) {
        out.error = c.error;
        return out;
    }

    // Parts in draw order: by "z", then by name for a stable file.
    const Json& parts = rig.value("parts", Json::object());
    std::vector<std::string> slotNames;
    for (auto it = parts.begin(); it != parts.end(); ++it) {
        if (!it->is_null()) {
            slotNames.push_back(it.key());
        }
    }
    // Lowest z comes first. Equal z keeps the order in which the rig lists the parts, since the
    // sort is stable and ordered_json keeps insertion order.
    std::stable_sort(slotNames.begin(), slotNames.end(), [&](const auto& a, const auto& b) {
        return parts[a].value("z", 0.0) < parts[b].value("z", 0.0);
    });

    std::vector<Picture> pictures;
    auto addPicture = [&](const std::string& slot, const std::string& attachment,
                          const Json& part) {
        Picture p;
        p.slot = slot;
        p.attachment = attachment;
        p.region = attachment == slot ? slot : slot + "-" + attachment;
        p.part = part;
        Json box = part.value("box", Json());
        if (!box.is_array() || box.size() != 4) {
            return fail(c, "part '" + p.region + "': box must be [x0, y0, x1, y1]");
        }
        p.x0 = box[0].get<double>();
        p.y0 = box[1].get<double>();
        // Rounds up to whole pixels and then widens the box to match: 10.2 units at resolution 2
        // are 20.4, so 21 pixels, and x1 moves to x0 + 10.5. Page and skeleton thus agree on the
        // size without stretching.
        int pw = std::max(1, int(std::ceil((box[2].get<double>() - p.x0) * resolution)));
        int ph = std::max(1, int(std::ceil((box[3].get<double>() - p.y0) * resolution)));
        p.x1 = p.x0 + pw / resolution;
        p.y1 = p.y0 + ph / resolution;
        p.item.width = pw;
        p.item.height = ph;
        p.svg = part.value("svg", "");
        pictures.push_back(std::move(p));
        return true;
    };
    for (const std::string& slot : slotNames) {
        const Json& part = parts[slot];
        // Checked here so that boneIndex.at cannot throw when the attachments are written.
        if (!c.boneIndex.count(part.value("bone", ""))) {
            out.error = "part '" + slot + "': bone '" + part.value("bone", "") +
                        "' is not a bone of the rig";
            return out;
        }
        if (part.contains("svg") && !addPicture(slot, slot, part)) {
            out.error = c.error;
            return out;
        }
        const Json& alts = part.value("alts", Json::object());
        for (auto it = alts.begin(); it != alts.end(); ++it) {
            if (!it->is_null() && !addPicture(slot, it.key(), *it)) {
                out.error = c.error;
                return out;
            }
        }
    }

    std::vector<PagePacker::Item> items;
    for (const Picture& p : pictures) {
        items.push_back(p.item);
    }
    auto [pageWidth, pageHeight] = PagePacker::pack(items, rig.value("pageWidth", 2048), 2);
    // Matching by index works because pack leaves the order of the items alone.
    for (std::size_t i = 0; i < pictures.size(); ++i) {
        pictures[i].item = items[i];
    }

    // Page SVG: every picture in its own viewport onto its art-space box.
    std::ostringstream svg;
    svg << "<svg xmlns='http://www.w3.org/2000/svg' xmlns:xlink='http://www.w3.org/1999/xlink' "
        << "width='" << pageWidth << "' height='" << pageHeight << "'>\n<defs>"
        << rig.value("defs", "") << "</defs>\n";
    // The clipping keeps artwork that reaches out of its box from spilling onto its neighbours.
    for (const Picture& p : pictures) {
        svg << "<svg x='" << p.item.x << "' y='" << p.item.y << "' width='" << p.item.width
            << "' height='" << p.item.height << "' viewBox='" << p.x0 << " " << p.y0 << " "
            << (p.x1 - p.x0) << " " << (p.y1 - p.y0)
            << "' preserveAspectRatio='none' overflow='hidden'>" << p.svg << "</svg>\n";
    }
    svg << "</svg>\n";

    std::ostringstream atlas;
    atlas << "\n"
          << pageFile << "\nsize: " << pageWidth << "," << pageHeight
          << "\nformat: RGBA8888\nfilter: Linear,Linear\nrepeat: none\n";
    // xy and size repeat the viewport in the SVG, and the region name is the "path" the
    // attachments use. Nothing is trimmed, so orig equals size.
    for (const Picture& p : pictures) {
        atlas << p.region << "\n  rotate: false\n  xy: " << p.item.x << ", " << p.item.y
              << "\n  size: " << p.item.width << ", " << p.item.height
              << "\n  orig: " << p.item.width << ", " << p.item.height
              << "\n  offset: 0, 0\n  index: -1\n";
    }

    // Skeleton JSON.
    Json skeleton;
    double minX = 1e9, minY = 1e9, maxX = -1e9, maxY = -1e9;
    for (const Picture& p : pictures) {
        if (p.attachment == p.slot) {
            minX = std::min(minX, p.x0);
            maxX = std::max(maxX, p.x1);
            minY = std::min(minY, p.y0);
            maxY = std::max(maxY, p.y1);
        }
    }
    Json head;
    head["hash"] = rig.value("name", "character");
    head["width"] = pictures.empty() ? 0.0 : round3((maxX - minX) * c.scale);
    head["height"] = pictures.empty() ? 0.0 : round3((maxY - minY) * c.scale);
    head["images"] = "";
    skeleton["skeleton"] = head;
    skeleton["bones"] = boneJson(c);

    Json slots = Json::array();
    Json skin = Json::object();
    for (const std::string& slotName : slotNames) {
        const Json& part = parts[slotName];
        Json slot;
        slot["name"] = slotName;
        slot["bone"] = part["bone"];
        if (part.contains("color")) {
            slot["color"] = part["color"];
        }
        // An explicit "setup" wins. Without it a part shows its own picture, and one with
        // alternatives alone starts empty until an animation gives it one.
        std::string setup = part.value("setup", part.contains("svg") ? slotName : "");
        if (!setup.empty()) {
            slot["attachment"] = setup;
        }
        slots.push_back(slot);
    }
    for (const Picture& p : pictures) {
        const Json& owner = parts[p.slot];
        const BonePlace& bone = c.bones[c.boneIndex.at(owner.value("bone", ""))];
        Json attachment;
        if (owner.contains("strip")) {
            attachment = stripMesh(c, p, owner["strip"], owner.value("axis", "x") == "y",
                                   owner.value("columns", 8));
        } else {
            attachment["path"] = p.region;
            // The attachment sits at the middle of its box as seen from the bone: a box from 100
            // to 140, a bone at 110 and scale 0.5 give x = (120 - 110) * 0.5 = 5.
            attachment["x"] = round3(((p.x0 + p.x1) / 2 - bone.x) * c.scale);
            attachment["y"] = round3(-((p.y0 + p.y1) / 2 - bone.y) * c.scale);
            attachment["width"] = round3((p.x1 - p.x0) * c.scale);
            attachment["height"] = round3((p.y1 - p.y0) * c.scale);
        }
        // stripMesh reports through c.error; an error from addPicture has already ended the build.
        if (!c.error.empty()) {
            out.error = c.error;
            return out;
        }
        skin[p.slot][p.attachment] = attachment;
    }
    skeleton["slots"] = slots;
    skeleton["skins"] = Json::object({{"default", skin}});

    Json events = Json::object();
    Json animations = Json::object();
    const Json& anims = rig.value("animations", Json::object());
    for (auto it = anims.begin(); it != anims.end(); ++it) {
        // Names starting with "_" are shared bodies of motion, written only through the
        // animations that name them (a string value: "walk4": "_walk").
        if (it->is_null() || it.key().starts_with("_")) {
            continue;
        }
        const Json* body = &*it;
        // A name is followed one step: the target must be an object, so a name that leads to
        // another name is an error.
        if (body->is_string()) {
            auto found = anims.find(body->get<std::string>());
            if (found == anims.end() || !found->is_object()) {
                out.error = "animation '" + it.key() + "': '" + body->get<std::string>() +
                            "' is not an animation of the rig";
                return out;
            }
            body = &*found;
        }
        Json anim = Json::object();
        const Json& boneTracks = body->value("bones", Json::object());
        for (auto bt = boneTracks.begin(); bt != boneTracks.end(); ++bt) {
            if (bt->is_null()) {
                continue;
            }
            // A bone the rig lacks is an error here, while keys for a missing slot are passed over
            // below.
            if (!c.boneIndex.count(bt.key())) {
                out.error = "animation '" + it.key() + "': bone '" + bt.key() +
                            "' is not a bone of the rig";
                return out;
            }
            for (auto kt = bt->begin(); kt != bt->end(); ++kt) {
                if (!kt->is_null() && !kt->empty()) {
                    anim["bones"][bt.key()][kt.key()] = convertKeys(*kt, kt.key(), c.scale);
                }
            }
        }
        const Json& slotTracks = body->value("slots", Json::object());
        for (auto st = slotTracks.begin(); st != slotTracks.end(); ++st) {
            if (st->is_null()) {
                continue;
            }
            // A character may remove a part of its plan; the plan's keys for it go with it.
            if (!parts.contains(st.key()) || parts[st.key()].is_null()) {
                continue;
            }
            for (auto kt = st->begin(); kt != st->end(); ++kt) {
                Json keys = Json::array();
                for (std::size_t i = 0; i < kt->size(); ++i) {
                    Json key;
                    key["time"] = at(*kt, i, 0);
                    // Attachments swap at once, so their keys take no curve. A null name goes into
                    // the output as it is.
                    if (kt.key() == "attachment") {
                        key["name"] = at(*kt, i, 1);
                    } else {
                        key["color"] = at(*kt, i, 1);
                        if (i + 1 < kt->size()) {
                            putCurve(key, at(*kt, i, 2));
                        }
                    }
                    keys.push_back(key);
                }
                anim["slots"][st.key()][kt.key()] = keys;
            }
        }
        const Json& eventKeys = body->value("events", Json::array());
        for (const Json& key : eventKeys) {
            Json e;
            e["time"] = key[0];
            e["name"] = key[1];
            anim["events"].push_back(e);
            // Each name is also declared once at the top level; repeats overwrite the same empty
            // entry.
            events[key[1].get<std::string>()] = Json::object();
        }
        // Stored under the outer name, so that several animations naming one shared body each get
        // a full copy.
        animations[it.key()] = anim;
    }
    if (!events.empty()) {
        skeleton["events"] = events;
    }
    skeleton["animations"] = animations;

    out.skeletonJson = skeleton.dump(1);
    out.atlasText = atlas.str();
    out.pageSvg = svg.str();
    out.pageFile = pageFile;
    out.pageWidth = pageWidth;
    out.pageHeight = pageHeight;
    return out;
}

}  // namespace maros
