/*
 * Turns the JSON object tree of a scene or template asset into game objects, a slice at a time.
 * Open reads the document, counts what it would build and queues the roots; Step then takes nodes
 * off an explicit stack, builds them and queues their children. A template instance is built whole
 * inside one node, through a nested walk that borrows the root list. References are queued while
 * components are read, so Resolve must run after Step has emptied the stack and before the roots
 * are taken. The first error is kept in _error, and it ends every walk.
 */
#include "platform/engine/scene/SceneBuild.h"

#include <algorithm>
#include <climits>
#include <iterator>
#include <map>
#include <string_view>

#include "platform/engine/io/Log.h"
#include "platform/engine/object/GameObject.h"
#include "platform/engine/object/LayerMask.h"
#include "platform/engine/object/Transform.h"
#include "platform/engine/scene/Assets.h"
#include "platform/engine/scene/SceneSystem.h"

namespace Engine {

namespace {
// Checked against the chain while counting and against the call depth while building. An opened
// template is itself the first link of the chain, so it leaves room for 15 more below it, while a
// scene has room for 16.
constexpr int kMaxTemplateDepth = 16;
// Objects inside objects, templates included: walks over the tree (activation, destruction, drawing)
// recurse once per level.
constexpr int kMaxObjectDepth = 128;
constexpr int64_t kMaxObjects = 200000;  // what one asset may build

// An empty parent adds no slash: a root "Level" stays "Level", and its child becomes
// "Level/Bridge".
std::string Join(const std::string& parent, const std::string& name) {
    return parent.empty() ? name : parent + "/" + name;
}

// A node has a handful of keys, looked up many times per object: they are walked in place, each
// compared by length first.
const Json* Member(const Json& node, std::string_view key) {
    // The result points into the document, so it lives no longer than the document does. A null
    // result means that the key is absent or that the node is no object.
    if (!node.is_object()) return nullptr;
    for (const auto& [k, v] : node.get_ref<const Json::object_t&>())
        if (k.size() == key.size() && k == key) return &v;
    return nullptr;
}
}  // namespace

// ===================================================================================================
// [SECTION] opening
// ===================================================================================================

std::unique_ptr<SceneBuild> SceneBuild::Open(const std::string& assetPath, bool isTemplate,
                                             std::string& error) {
    auto json = Assets::ReadJson(assetPath, error);
    if (!json) return nullptr;
    const Json* objects = json->is_object() ? Member(*json, "objects") : nullptr;
    if (!objects || !objects->is_array()) {
        error = assetPath + ": expected an object with an \"objects\" list";
        return nullptr;
    }
    // InstantiateTemplate hands over a single object, and an instance node becomes the template's
    // root, so neither has a place for a second root.
    if (isTemplate && objects->size() != 1) {
        error = assetPath + ": a template has exactly one root object, this one has " +
                std::to_string(objects->size());
        return nullptr;
    }
    std::unique_ptr<SceneBuild> b(new SceneBuild());
    b->_path = assetPath;
    // The work items and the caches hold bare pointers into this document, so the build keeps it
    // for as long as it runs.
    b->_json = json;
    // With the asset as the first link, a template nested further down that includes it is found
    // to be a cycle.
    if (isTemplate) b->_chain.push_back(assetPath);
    // The stack is taken from its end, so the roots are pushed last to first and come off in file
    // order.
    for (auto it = objects->rbegin(); it != objects->rend(); ++it)
        b->_stack.push_back({&*it, nullptr, assetPath, "", nullptr, isTemplate, 0});
    // Counted before anything is built: a template that includes itself, or an asset that would build
    // an unreasonable number of objects, fails at once instead of after a long build.
    std::map<std::string, int64_t, std::less<>> counted;
    int64_t total = 0;
    for (auto& node : *objects) total += b->Count(node, counted);
    // Count stops soon after passing the limit, so the number in this message can be smaller than
    // what the whole asset holds.
    if (!b->failed() && total > kMaxObjects)
        b->_error = assetPath + ": the asset would build " + std::to_string(total) + " objects, more than " +
                    std::to_string(kMaxObjects);
    if (b->failed()) {
        error = b->_error;
        return nullptr;
    }
    // The total is at most kMaxObjects here, so it fits an int.
    b->_total = static_cast<int>(total);
    return b;
}

SceneBuild::~SceneBuild() = default;

// The text for a cycle or a too deep nesting: with a and b on the chain and a asked for again, it
// reads "a -> b -> a".
std::string SceneBuild::ChainTo(const std::string& templatePath) const {
    std::string chain;
    for (auto& t : _chain) chain += t + " -> ";
    return chain + templatePath;
}

// The objects `top` builds, its templates' objects included; a template's count is reckoned once per
// asset. The walk keeps its own stack, so a long chain of children costs no call depth.
int64_t SceneBuild::Count(const Json& top, std::map<std::string, int64_t, std::less<>>& counted) {
    int64_t n = 0;
    std::vector<const Json*> stack{&top};
    // Once the limit is passed the exact number no longer matters, so the walk ends early; this
    // also bounds the work on huge assets.
    while (!stack.empty() && !failed() && n <= kMaxObjects) {
        const Json& node = *stack.back();
        stack.pop_back();
        const Json* t = node.is_object() ? Member(node, "template") : nullptr;
        // An instance node is not counted besides its template, because the template's root takes
        // its place. An instance of a 5-object template with 2 plain extra children gives 5 + 1 +
        // 1 = 7.
        n += t && t->is_string() ? CountTemplate(t->get_ref<const std::string&>(), counted) : 1;
        if (const Json* ch = node.is_object() ? Member(node, "children") : nullptr; ch && ch->is_array())
            for (auto& c : *ch) stack.push_back(&c);
    }
    return n;
}

int64_t SceneBuild::CountTemplate(const std::string& path,
                                  std::map<std::string, int64_t, std::less<>>& counted) {
    // A path enters the map after it has left the chain, so a hit here cannot hide a cycle. It
    // does skip the depth check below, since the same template may now sit deeper than when it was
    // counted.
    if (auto it = counted.find(path); it != counted.end()) return it->second;
    if (std::find(_chain.begin(), _chain.end(), path) != _chain.end()) {
        _error = _path + ": a template includes itself: " + ChainTo(path);
        return 0;
    }
    if (static_cast<int>(_chain.size()) >= kMaxTemplateDepth) {
        _error = _path + ": templates nest more than " + std::to_string(kMaxTemplateDepth) +
                 " deep: " + ChainTo(path);
        return 0;
    }
    std::string err;
    auto tj = Assets::ReadJson(path, err);
    const Json* objs = tj && tj->is_object() ? Member(*tj, "objects") : nullptr;
    if (!objs || !objs->is_array() || objs->size() != 1) return 1;  // the build says what is wrong with it
    // On the chain while its own nodes are counted, so that a nested include of the same path is
    // caught rather than followed for ever.
    _chain.push_back(path);
    const int64_t n = Count((*objs)[0], counted);
    _chain.pop_back();
    // A count that was cut short is already over the limit, and whatever includes this template is
    // then over it too, so the partial number can be kept.
    counted.emplace(path, n);
    return n;
}

// Later errors are dropped, because the first one is the cause. Returning false lets a caller fail
// and return in one statement; callers that return a pointer add ", nullptr".
bool SceneBuild::Fail(const LoadContext& ctx, const std::string& what) {
    if (_error.empty())
        _error = ctx.file + ": " + (ctx.objectPath.empty() ? "" : ctx.objectPath + ": ") + what;
    return false;
}

// ===================================================================================================
// [SECTION] building
// ===================================================================================================

bool SceneBuild::Step(int budget) {
    // The budget counts stack entries, not objects: a template instance uses up one unit however
    // many objects it brings. With 5 plain nodes and a budget of 2, the calls build 2, 2 and 1,
    // and the third returns true.
    while (!_stack.empty() && budget-- > 0 && !failed()) {
        // Moved out before building, because PushChildren may grow this same stack and a reference
        // into it would dangle.
        Work w = std::move(_stack.back());
        _stack.pop_back();
        GameObject* go = BuildNode(w, 0);
        if (!go) break;
        ++_built;
        PushChildren(w, *go, _stack);
    }
    // True means there is nothing more to do, which includes failure, so the caller has to ask
    // failed() before going on.
    return _stack.empty() || failed();
}

void SceneBuild::PushChildren(const Work& w, GameObject& go, std::vector<Work>& stack) {
    // A template instance has built its children already; a plain node's wait, first child on top.
    if (Member(*w.node, "template")) return;
    const Json* ch = Member(*w.node, "children");
    if (!ch || !ch->is_array()) return;
    // Below a template's root, paths start at that root; other children inherit the scope of their
    // parent, where null stands for the roots of the scene.
    GameObject* scope = w.templateRoot ? &go : w.scopeRoot;
    // Pushed in reverse so that the first child is built first. The path uses the name the object
    // has now, after its own keys were applied.
    for (auto it = ch->rbegin(); it != ch->rend(); ++it)
        stack.push_back({&*it, &go, w.file, Join(w.parentPath, go.name()), scope, false, w.level + 1});
}

// Builds a node and everything under it before returning, for the contents of a template and the
// extra children of an instance. It has its own stack, so call depth grows with nested templates
// and not with nested children.
GameObject* SceneBuild::BuildSubtree(const Work& top, int depth) {
    std::vector<Work> stack{top};
    GameObject* first = nullptr;
    while (!stack.empty() && !failed()) {
        Work w = std::move(stack.back());
        stack.pop_back();
        GameObject* go = BuildNode(w, depth);
        if (!go) return nullptr;
        // The first node built is top itself, and that is the object the caller gets.
        if (!first) first = go;
        PushChildren(w, *go, stack);
    }
    return failed() ? nullptr : first;
}

// Makes one object in a fixed order: create it or build its template, attach it, apply its own
// keys, then its components, or for an instance its overrides and extra children. The children of
// a plain node are left to PushChildren. Null is returned after an error has been recorded.
GameObject* SceneBuild::BuildNode(const Work& w, int depth) {
    LoadContext ctx;
    ctx.file = w.file;
    // The node's name is not known yet, so errors up to the naming below carry the path of its
    // parent.
    ctx.objectPath = w.parentPath;
    ctx.scopeRoot = w.scopeRoot;
    ctx.sceneRoots = &_roots;
    ctx.fixups = &_fixups;
    const Json& node = *w.node;
    if (!node.is_object()) {
        Fail(ctx, "an object must be a JSON object, got " + detail::Describe(node));
        return nullptr;
    }
    // Levels 0 to 127 pass. The level runs on through template instances, so nesting cannot escape
    // the limit by being split over several assets.
    if (w.level >= kMaxObjectDepth) {
        Fail(ctx, "objects nest more than " + std::to_string(kMaxObjectDepth) + " levels deep");
        return nullptr;
    }

    const Json* templ = Member(node, "template");
    std::unique_ptr<GameObject> owned;
    if (templ) {
        // A template instance is built whole, its references scoped to its own root.
        if (!templ->is_string()) return Fail(ctx, "\"template\" must be an asset path"), nullptr;
        const std::string& tpath = templ->get_ref<const std::string&>();
        if (std::find(_chain.begin(), _chain.end(), tpath) != _chain.end())
            return Fail(ctx, "a template includes itself: " + ChainTo(tpath)), nullptr;
        // Needed although the count checks depth too: a count taken from its map is not checked
        // again for the place where the template is used this time.
        if (depth >= kMaxTemplateDepth)
            return Fail(ctx, "templates nest more than " + std::to_string(kMaxTemplateDepth) + " deep"),
                   nullptr;
        std::string err;
        auto tj = Assets::ReadJson(tpath, err);
        if (!tj) return Fail(ctx, err), nullptr;
        const Json* objs = tj->is_object() ? Member(*tj, "objects") : nullptr;
        if (!objs || !objs->is_array() || objs->size() != 1)
            return Fail(ctx, tpath + " is not a template with one root object"), nullptr;
        // Own keys and recipes are cached by node address and point at keys and values in this
        // document. Were it freed during the build, those pointers would dangle and a reused
        // address could match the wrong entry.
        _templates.push_back(tj);
        std::vector<std::unique_ptr<GameObject>> saved;
        // An object without a parent goes into _roots, so the list is emptied for the template's
        // root and put back afterwards. Otherwise that root would end up among the roots of the
        // asset being built.
        saved.swap(_roots);
        _chain.push_back(tpath);
        // The template's root keeps the level of the instance node, since it takes its place: for
        // an instance at level 3 the root is at 3 and its children at 4. The returned pointer is
        // not needed, as the owner is collected from _roots.
        BuildSubtree({&(*objs)[0], nullptr, tpath, "", nullptr, true, w.level}, depth + 1);
        _chain.pop_back();
        std::vector<std::unique_ptr<GameObject>> built;
        built.swap(_roots);
        _roots.swap(saved);
        // The outer roots are already back in place here, so a failed template takes its own
        // objects with it and leaves the others alone.
        if (failed() || built.empty()) return nullptr;
        owned = std::move(built.front());
    } else {
        // The name stays "GameObject" unless the node has a "name" key.
        owned.reset(new GameObject("GameObject"));
    }
    // owned is moved into a child or root list below, while this pointer stays good because the
    // object itself does not move.
    GameObject* go = owned.get();

    // Attached at once, so that paths into this subtree resolve. A template was built on its own, without
    // a parent: told of its new parent, its UI lays itself out over it.
    if (w.parent) {
        // Called before _parent changes, so that these components still see the old state; the
        // matching call follows once the object is in its new parent's list.
        if (templ)
            for (auto& c : go->components()) c->OnBeforeTransformParentChanged();
        go->_parent = w.parent;
        w.parent->_children.push_back(std::move(owned));
        if (templ) {
            go->transform().Invalidate();
            for (auto& c : go->components()) c->OnTransformParentChanged(true);
        }
    } else {
        _roots.push_back(std::move(owned));
    }

    ctx.self = go;
    if (w.templateRoot) ctx.scopeRoot = go;  // paths in a template start at its root
    // An error in the object's own keys names the object itself.
    const Json* name = Member(node, "name");
    ctx.objectPath = Join(w.parentPath, name && name->is_string() ? name->get<std::string>() : go->name());
    // For an instance these keys come after those of the template's root and replace them: a root
    // at [0, 1, 0] used with position [5, 0, 0] ends at [5, 0, 0], not at the sum.
    if (!ApplyOwnKeys(*go, node, ctx, templ != nullptr)) return nullptr;
    ctx.objectPath = Join(w.parentPath, go->name());
    if (templ) {
        // Overrides and extra children are written in the including asset, so they keep its scope.
        if (const Json* ov = Member(node, "overrides"); ov && !ApplyOverrides(*go, *ov, ctx)) return nullptr;
        // PushChildren passes over instances, so the extra children are built here in full. They
        // come after the overrides, whose paths are therefore looked up before these children
        // exist.
        if (const Json* ch = Member(node, "children"); ch && ch->is_array()) {
            for (auto& c : *ch)
                if (!BuildSubtree({&c, go, w.file, ctx.objectPath, w.scopeRoot, false, w.level + 1}, depth))
                    return nullptr;
        }
    } else if (const Json* comps = Member(node, "components")) {
        // The object is new, so each entry adds a component, even when two entries name the same
        // type.
        if (!AddComponents(*go, *comps, ctx, false)) return nullptr;
    }
    return go;
}

bool SceneBuild::ApplyOwnKeys(GameObject& go, const Json& node, LoadContext& ctx, bool isInstance,
                              bool isOverride) {
    // A template's nodes come back with each of its instances: their keys are read once.
    if (InTemplate())
        if (auto it = _ownKeys.find(&node); it != _ownKeys.end()) return it->second.ApplyTo(go), true;
    OwnKeys keys;
    // Reading is kept apart from applying so that the result can be given to later instances. A
    // node that fails is not cached.
    if (!ReadOwnKeys(node, ctx, isInstance, isOverride, keys)) return false;
    keys.ApplyTo(go);
    // keys has been applied by now, so it can be moved into the cache.
    if (InTemplate()) _ownKeys.emplace(&node, std::move(keys));
    return true;
}

bool SceneBuild::ReadOwnKeys(const Json& node, LoadContext& ctx, bool isInstance, bool isOverride,
                             OwnKeys& out) {
    // One walk over the node's keys finds the values of its own keys and any unknown key.
    enum Own { kName, kTag, kLayer, kActive, kPosition, kRotation, kScale, kOwnCount };
    // Must stay in the order of the enum above, because a key's position here is its index in own:
    // "layer" is found at 2, which is kLayer.
    static constexpr std::string_view kOwn[] = {"name",     "tag",      "layer", "active",
                                                "position", "rotation", "scale"};
    static constexpr std::string_view kOthers[] = {"components", "children", "template", "overrides"};
    const Json* own[kOwnCount] = {};
    bool hasComponents = false;
    // The node must be an object, or get_ref throws; BuildNode and ApplyOverrides check this
    // before they get here.
    for (const auto& [key, value] : node.get_ref<const Json::object_t&>()) {
        // An override names its target and changes its components besides.
        if (isOverride && (key == "path" || key == "components")) continue;
        const auto at = std::find(std::begin(kOwn), std::end(kOwn), key);
        if (at != std::end(kOwn)) {
            const Json*& slot = own[at - std::begin(kOwn)];
            if (!slot) slot = &value;  // the first of a repeated key, as a look-up finds it
            continue;
        }
        if (std::find(std::begin(kOthers), std::end(kOthers), key) == std::end(kOthers))
            return Fail(ctx, "unknown key '" + key + "'");
        hasComponents |= key == "components";
    }
    // An override's "components" key was skipped in the walk, so this concerns the instance node
    // alone.
    if (isInstance && hasComponents) return Fail(ctx, "an instance changes components through \"overrides\"");
    std::string err;
    if (const Json* v = own[kName]) {
        if (!v->is_string()) return Fail(ctx, "name: expected a text");
        out.name = v->get<std::string>();
    }
    if (const Json* v = own[kTag]) {
        if (!v->is_string()) return Fail(ctx, "tag: expected a text");
        out.tag = v->get<std::string>();
    }
    if (const Json* v = own[kLayer]) {
        // -1 stands for no valid layer. A number such as 32 is refused by ReadWhole and set back
        // to -1, and a value that is neither text nor whole number never changes it, so all of
        // them end in the one error below.
        int64_t layer = -1;
        if (v->is_string())
            layer = LayerMask::NameToLayer(v->get<std::string>());
        else if (v->is_number_integer() && !detail::ReadWhole(*v, layer, 0, 31, err))
            layer = -1;
        if (layer < 0 || layer > 31) return Fail(ctx, "layer: unknown layer " + detail::Describe(*v));
        out.layer = static_cast<int>(layer);
    }
    if (const Json* v = own[kActive]) {
        if (!v->is_boolean()) return Fail(ctx, "active: expected true or false");
        out.active = v->get<bool>();
    }
    if (const Json* v = own[kPosition]) {
        glm::vec3 p;
        if (!ReadField(*v, p, ctx, err)) return Fail(ctx, "position: " + err);
        out.position = p;
    }
    if (const Json* v = own[kRotation]) {
        glm::quat q;
        if (!ReadField(*v, q, ctx, err)) return Fail(ctx, "rotation: " + err);
        out.rotation = q;
    }
    if (const Json* v = own[kScale]) {
        glm::vec3 sc;
        // A single number scales all three axes alike: 2 becomes (2, 2, 2).
        if (v->is_number()) {
            float uniform = 1;
            if (!detail::ReadFloat(*v, uniform, err)) return Fail(ctx, "scale: " + err);
            sc = glm::vec3(uniform);
        } else if (!ReadField(*v, sc, ctx, err)) {
            return Fail(ctx, "scale: " + err);
        }
        out.scale = sc;
    }
    return true;
}

// Each test asks whether the key was given, not what it holds, so "active": false still reaches
// the object. Keys that were left out keep the object's present value, which for an instance or an
// override is the template's.
void SceneBuild::OwnKeys::ApplyTo(GameObject& go) const {
    if (name) go._name = *name;
    if (tag) go._tag = *tag;
    if (layer) go._layer = *layer;
    if (active) go._activeSelf = *active;
    Transform& t = go.transform();
    if (position) t._localPosition = *position;
    if (rotation) t._localRotation = *rotation;
    if (scale) t._localScale = *scale;
    // The local values above are written straight into the transform, so it has to be marked as
    // changed here.
    t._dirty = true;
}

// Turns a component entry into its type and a list of steps in file order, checked once and
// replayed by AddComponents. For an entry that does not recur the result sits in _once and is
// overwritten by the next such call, so it must be used up before then.
const SceneBuild::Recipe* SceneBuild::RecipeOf(const Json& entry, LoadContext& ctx) {
    // The entries of a template come back with each of its instances; those of the asset being built
    // come once (an instance's overrides, say), and are read as they are.
    const bool recurs = InTemplate();
    if (recurs)
        if (auto it = _recipes.find(&entry); it != _recipes.end()) return &it->second;
    const Json* type = entry.is_object() ? Member(entry, "type") : nullptr;
    if (!type || !type->is_string()) return Fail(ctx, "a component needs a \"type\""), nullptr;
    Recipe r;
    const std::string& typeName = type->get_ref<const std::string&>();
    r.type = ComponentRegistry::Find(typeName);
    if (!r.type) return Fail(ctx, "unknown component type '" + typeName + "'"), nullptr;
    for (auto it = entry.begin(); it != entry.end(); ++it) {
        const std::string& key = it.key();
        if (key == "type") continue;
        if (key == "enabled") {
            if (!it->is_boolean()) return Fail(ctx, typeName + ".enabled: expected true or false"), nullptr;
            // A step without a field stands for "enabled"; its value is known to be a boolean from
            // here on.
            r.steps.push_back({nullptr, nullptr, &*it, nullptr});
            continue;
        }
        if (key != "fields") return Fail(ctx, typeName + ": unknown key '" + key + "'"), nullptr;
        if (!it->is_object()) return Fail(ctx, typeName + ".fields: expected an object"), nullptr;
        for (auto f = it->begin(); f != it->end(); ++f) {
            const FieldDesc* fd = r.type->FindField(f.key());
            if (!fd) return Fail(ctx, typeName + "." + f.key() + ": no such field"), nullptr;
            // Key and value are pointers into the document, not copies.
            Recipe::Step step{&f.key(), fd, &f.value(), nullptr};
            // A plain value is parsed once and shared by all instances. Fields without parse, such
            // as references, leave plain null and are read anew for each component.
            if (recurs && fd->parse) {
                std::string err;
                step.plain = fd->parse(f.value(), ctx, err);
                if (!step.plain) return Fail(ctx, typeName + "." + f.key() + ": " + err), nullptr;
            }
            r.steps.push_back(std::move(step));
        }
    }
    if (!recurs) {
        _once = std::move(r);
        return &_once;
    }
    return &_recipes.emplace(&entry, std::move(r)).first->second;
}

// With mayReuse, as for overrides, an entry changes a component the object already has and adds
// one if there is none.
bool SceneBuild::AddComponents(GameObject& go, const Json& list, LoadContext& ctx, bool mayReuse) {
    if (!list.is_array()) return Fail(ctx, "components: expected a list");
    for (auto& entry : list) {
        const Recipe* r = RecipeOf(entry, ctx);
        if (!r) return false;
        Component* c = nullptr;
        if (mayReuse) {
            for (auto& existing : go.components()) {
                Component& e = *existing;
                // The exact type is compared, so a component of a derived type does not match an
                // entry naming its base. Of several with the same type, the last is taken.
                if (std::type_index(typeid(e)) == r->type->type) c = &e;
            }
        }
        if (!c) {
            // The registry leaves add empty for types that are abstract or have no default
            // constructor.
            if (!r->type->add)
                return Fail(ctx, "component type '" + r->type->name + "' cannot be added (abstract)");
            c = r->type->add(go);
        }
        for (const Recipe::Step& step : r->steps) {
            if (!step.field) {
                c->_enabled = step.value->get<bool>();
            } else if (step.plain) {
                step.field->apply(*c, step.plain.get());
            } else if (!ReadFieldOf(*c, *r, step, ctx)) {
                return false;
            }
        }
    }
    return true;
}

// A field read from the asset for this one component; references wait for the end of the build.
bool SceneBuild::ReadFieldOf(Component& c, const Recipe& r, const Recipe::Step& step, LoadContext& ctx) {
    std::string err;
    // Whatever lies beyond this mark was queued by this one read; a list of three references adds
    // three entries.
    const size_t before = _fixups.size();
    const std::string& typeName = r.type->name;
    if (!step.field->read(c, *step.value, ctx, err))
        return Fail(ctx, typeName + "." + *step.key + ": " + err);
    // Say which field a reference belongs to if it later resolves to nothing.
    for (size_t k = before; k < _fixups.size(); ++k) {
        auto inner = std::move(_fixups[k]);
        // Put together now, since ctx will be gone when the reference is resolved. The full text
        // reads like "file: Level/Bridge: Collector.Door: reference 'X' resolves to nothing".
        std::string where = ctx.file + ": " + ctx.objectPath + ": " + typeName + "." + *step.key + ": ";
        _fixups[k] = [inner = std::move(inner), where](std::string& e) {
            if (inner(e)) return true;
            e = where + e;
            return false;
        };
    }
    return true;
}

bool SceneBuild::ApplyOverrides(GameObject& root, const Json& list, LoadContext& ctx) {
    if (!list.is_array()) return Fail(ctx, "overrides: expected a list");
    for (auto& ov : list) {
        if (!ov.is_object()) return Fail(ctx, "overrides: each entry must be an object");
        const Json* path = Member(ov, "path");
        // An entry without a path changes the root of the instance.
        const std::string p = path && path->is_string() ? path->get<std::string>() : ".";
        Transform* t = root.transform().Find(p);
        if (!t) return Fail(ctx, "overrides: '" + p + "' is not in the template");
        GameObject& target = t->gameObject();
        // A copy for each entry, so that its target and path do not carry over to the next. File
        // and scope stay those of the including asset, and "./" paths start at the target.
        LoadContext octx = ctx;
        octx.self = &target;
        // "Level/Gate" with the path "Hinge/Bolt" gives "Level/Gate/Hinge/Bolt".
        octx.objectPath = ctx.objectPath + (p == "." ? "" : "/" + p);
        if (!ApplyOwnKeys(target, ov, octx, false, true)) return false;
        if (const Json* comps = Member(ov, "components"); comps && !AddComponents(target, *comps, octx, true))
            return false;
    }
    return true;
}

// Expects a finished build that has not failed: the queued functions write through pointers into
// components, which must still exist.
bool SceneBuild::Resolve() {
    // The order of queueing matters: when a template sets a reference to A and an override sets it
    // to B, both are resolved and B is written last.
    for (auto& fix : _fixups) {
        std::string err;
        if (!fix(err)) {
            if (_error.empty()) _error = err;
            return false;
        }
    }
    _fixups.clear();
    return true;
}

// ===================================================================================================
// [SECTION] templates at run time
// ===================================================================================================

GameObject* InstantiateTemplate(const std::string& assetPath, Transform* parent, std::string* errorOut) {
    std::string error;
    auto build = SceneBuild::Open(assetPath, true, error);
    if (build) {
        // The budget is large enough to build everything in this one call.
        build->Step(INT_MAX);
        // Skipped after a failure, since objects of a half-built template may be destroyed already
        // while their references are still queued.
        if (!build->failed()) build->Resolve();
        if (build->failed()) error = build->error();
    }
    // errorOut is optional, and it is left untouched on success.
    if (!build || !error.empty()) {
        Log::Error("Cannot instantiate '{0}': {1}", assetPath, error);
        if (errorOut) *errorOut = error;
        return nullptr;
    }
    // There is exactly one root here: Open insists on it for templates, and a failed build has
    // returned above.
    auto roots = build->TakeRoots();
    return World::Current().scenes().Adopt(std::move(roots.front()), parent);
}

}  // namespace Engine
