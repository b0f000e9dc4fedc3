#include "platform/engine/scene/SceneBuild.h"

#include <climits>

#include "platform/engine/io/Log.h"
#include "platform/engine/object/GameObject.h"
#include "platform/engine/object/LayerMask.h"
#include "platform/engine/object/Transform.h"
#include "platform/engine/scene/Assets.h"
#include "platform/engine/scene/SceneSystem.h"
#include "platform/engine/ui/RectTransform.h"

namespace Engine {

namespace {
constexpr int kMaxTemplateDepth = 16;

std::string Join(const std::string& parent, const std::string& name) {
    return parent.empty() ? name : parent + "/" + name;
}

const Json* Member(const Json& node, const char* key) {
    auto it = node.find(key);
    return it == node.end() ? nullptr : &*it;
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
    if (isTemplate && objects->size() != 1) {
        error = assetPath + ": a template has exactly one root object, this one has " +
                std::to_string(objects->size());
        return nullptr;
    }
    std::unique_ptr<SceneBuild> b(new SceneBuild());
    b->_path = assetPath;
    b->_json = json;
    for (auto it = objects->rbegin(); it != objects->rend(); ++it)
        b->_stack.push_back({&*it, nullptr, assetPath, "", nullptr, isTemplate});
    for (auto& node : *objects) b->_total += b->Count(node, 0);
    if (b->failed()) {
        error = b->_error;
        return nullptr;
    }
    return b;
}

SceneBuild::~SceneBuild() = default;

int SceneBuild::Count(const Json& node, int depth) {
    if (!node.is_object()) return 1;
    int n = 1;
    if (const Json* t = Member(node, "template"); t && t->is_string() && depth < kMaxTemplateDepth) {
        std::string err;
        if (auto tj = Assets::ReadJson(t->get<std::string>(), err)) {
            const Json* objs = tj->is_object() ? Member(*tj, "objects") : nullptr;
            if (objs && objs->is_array() && objs->size() == 1) n = Count((*objs)[0], depth + 1);
        }
    }
    if (const Json* ch = Member(node, "children"); ch && ch->is_array())
        for (auto& c : *ch) n += Count(c, depth);
    return n;
}

bool SceneBuild::Fail(const LoadContext& ctx, const std::string& what) {
    if (_error.empty())
        _error = ctx.file + ": " + (ctx.objectPath.empty() ? "" : ctx.objectPath + ": ") + what;
    return false;
}

// ===================================================================================================
// [SECTION] building
// ===================================================================================================

bool SceneBuild::Step(int budget) {
    while (!_stack.empty() && budget-- > 0 && !failed()) {
        Work w = std::move(_stack.back());
        _stack.pop_back();
        GameObject* go = BuildNode(w, 0);
        if (!go) break;
        ++_built;
        PushChildren(w, *go, _stack);
    }
    return _stack.empty() || failed();
}

void SceneBuild::PushChildren(const Work& w, GameObject& go, std::vector<Work>& stack) {
    // A template instance has built its children already; a plain node's wait, first child on top.
    if (Member(*w.node, "template")) return;
    const Json* ch = Member(*w.node, "children");
    if (!ch || !ch->is_array()) return;
    GameObject* scope = w.templateRoot ? &go : w.scopeRoot;
    for (auto it = ch->rbegin(); it != ch->rend(); ++it)
        stack.push_back({&*it, &go, w.file, Join(w.parentPath, go.name()), scope, false});
}

GameObject* SceneBuild::BuildSubtree(const Work& top, int depth) {
    std::vector<Work> stack{top};
    GameObject* first = nullptr;
    while (!stack.empty() && !failed()) {
        Work w = std::move(stack.back());
        stack.pop_back();
        GameObject* go = BuildNode(w, depth);
        if (!go) return nullptr;
        if (!first) first = go;
        PushChildren(w, *go, stack);
    }
    return failed() ? nullptr : first;
}

GameObject* SceneBuild::BuildNode(const Work& w, int depth) {
    LoadContext ctx;
    ctx.file = w.file;
    ctx.objectPath = w.parentPath;
    ctx.scopeRoot = w.scopeRoot;
    ctx.sceneRoots = &_roots;
    ctx.fixups = &_fixups;
    const Json& node = *w.node;
    if (!node.is_object()) {
        Fail(ctx, "an object must be a JSON object, got " + detail::Describe(node));
        return nullptr;
    }

    const Json* templ = Member(node, "template");
    std::unique_ptr<GameObject> owned;
    if (templ) {
        // A template instance is built whole, its references scoped to its own root.
        if (!templ->is_string()) return Fail(ctx, "\"template\" must be an asset path"), nullptr;
        if (depth >= kMaxTemplateDepth) return Fail(ctx, "templates nest too deeply (a cycle?)"), nullptr;
        const std::string tpath = templ->get<std::string>();
        std::string err;
        auto tj = Assets::ReadJson(tpath, err);
        if (!tj) return Fail(ctx, err), nullptr;
        const Json* objs = tj->is_object() ? Member(*tj, "objects") : nullptr;
        if (!objs || !objs->is_array() || objs->size() != 1)
            return Fail(ctx, tpath + " is not a template with one root object"), nullptr;
        _templates.push_back(tj);
        std::vector<std::unique_ptr<GameObject>> saved;
        saved.swap(_roots);
        BuildSubtree({&(*objs)[0], nullptr, tpath, "", nullptr, true}, depth + 1);
        std::vector<std::unique_ptr<GameObject>> built;
        built.swap(_roots);
        _roots.swap(saved);
        if (failed() || built.empty()) return nullptr;
        owned = std::move(built.front());
    } else {
        owned.reset(new GameObject("GameObject"));
    }
    GameObject* go = owned.get();

    // Attached at once, so that paths into this subtree resolve. A template was laid out on its own,
    // against a root without a parent: its UI elements keep those anchored positions under this one.
    if (w.parent) {
        auto attach = [&] {
            go->_parent = w.parent;
            w.parent->_children.push_back(std::move(owned));
        };
        templ ? RectTransform::KeepLayout(go->transform(), attach) : attach();
    } else {
        _roots.push_back(std::move(owned));
    }

    ctx.self = go;
    if (w.templateRoot) ctx.scopeRoot = go;  // paths in a template start at its root
    if (!ApplyOwnKeys(*go, node, ctx, templ != nullptr)) return nullptr;
    ctx.objectPath = Join(w.parentPath, go->name());
    if (templ) {
        // Overrides and extra children are written in the including asset, so they keep its scope.
        if (const Json* ov = Member(node, "overrides"); ov && !ApplyOverrides(*go, *ov, ctx)) return nullptr;
        if (const Json* ch = Member(node, "children"); ch && ch->is_array()) {
            for (auto& c : *ch)
                if (!BuildSubtree({&c, go, w.file, ctx.objectPath, w.scopeRoot, false}, depth))
                    return nullptr;
        }
    } else if (const Json* comps = Member(node, "components")) {
        if (!AddComponents(*go, *comps, ctx, false)) return nullptr;
    }
    return go;
}

bool SceneBuild::ApplyOwnKeys(GameObject& go, const Json& node, LoadContext& ctx, bool isInstance) {
    static const char* const kKeys[] = {"name",  "tag",        "layer",    "active",   "position", "rotation",
                                        "scale", "components", "children", "template", "overrides"};
    for (auto it = node.begin(); it != node.end(); ++it) {
        bool known = false;
        for (const char* k : kKeys) known |= it.key() == k;
        if (!known) return Fail(ctx, "unknown key '" + it.key() + "'");
    }
    if (isInstance && Member(node, "components"))
        return Fail(ctx, "an instance changes components through \"overrides\"");
    std::string err;
    if (const Json* v = Member(node, "name")) {
        if (!v->is_string()) return Fail(ctx, "name: expected a text");
        go._name = v->get<std::string>();
    }
    if (const Json* v = Member(node, "tag")) {
        if (!v->is_string()) return Fail(ctx, "tag: expected a text");
        go._tag = v->get<std::string>();
    }
    if (const Json* v = Member(node, "layer")) {
        int layer = -1;
        if (v->is_string())
            layer = LayerMask::NameToLayer(v->get<std::string>());
        else if (v->is_number_integer())
            layer = v->get<int>();
        if (layer < 0 || layer > 31) return Fail(ctx, "layer: unknown layer " + detail::Describe(*v));
        go._layer = layer;
    }
    if (const Json* v = Member(node, "active")) {
        if (!v->is_boolean()) return Fail(ctx, "active: expected true or false");
        go._activeSelf = v->get<bool>();
    }
    Transform& t = go.transform();
    if (const Json* v = Member(node, "position")) {
        glm::vec3 p;
        if (!ReadField(*v, p, ctx, err)) return Fail(ctx, "position: " + err);
        t._localPosition = p;
    }
    if (const Json* v = Member(node, "rotation")) {
        glm::quat q;
        if (!ReadField(*v, q, ctx, err)) return Fail(ctx, "rotation: " + err);
        t._localRotation = q;
    }
    if (const Json* v = Member(node, "scale")) {
        glm::vec3 s;
        if (v->is_number()) {
            s = glm::vec3(v->get<float>());
        } else if (!ReadField(*v, s, ctx, err)) {
            return Fail(ctx, "scale: " + err);
        }
        t._localScale = s;
    }
    t._dirty = true;
    return true;
}

bool SceneBuild::AddComponents(GameObject& go, const Json& list, LoadContext& ctx, bool mayReuse) {
    if (!list.is_array()) return Fail(ctx, "components: expected a list");
    for (auto& entry : list) {
        const Json* type = entry.is_object() ? Member(entry, "type") : nullptr;
        if (!type || !type->is_string()) return Fail(ctx, "a component needs a \"type\"");
        const std::string typeName = type->get<std::string>();
        const ComponentType* desc = ComponentRegistry::Find(typeName);
        if (!desc) return Fail(ctx, "unknown component type '" + typeName + "'");
        Component* c = nullptr;
        if (mayReuse) {
            for (auto& existing : go.components())
                if (std::type_index(typeid(*existing)) == desc->type) c = existing.get();
        }
        if (!c) {
            if (!desc->add) return Fail(ctx, "component type '" + typeName + "' cannot be added (abstract)");
            c = desc->add(go);
        }
        for (auto it = entry.begin(); it != entry.end(); ++it) {
            const std::string& key = it.key();
            if (key == "type") continue;
            if (key == "enabled") {
                if (!it->is_boolean()) return Fail(ctx, typeName + ".enabled: expected true or false");
                c->_enabled = it->get<bool>();
                continue;
            }
            if (key != "fields") return Fail(ctx, typeName + ": unknown key '" + key + "'");
            if (!it->is_object()) return Fail(ctx, typeName + ".fields: expected an object");
            for (auto f = it->begin(); f != it->end(); ++f) {
                const FieldDesc* fd = desc->FindField(f.key());
                if (!fd) return Fail(ctx, typeName + "." + f.key() + ": no such field");
                std::string err;
                const size_t before = _fixups.size();
                if (!fd->read(*c, f.value(), ctx, err))
                    return Fail(ctx, typeName + "." + f.key() + ": " + err);
                // Say which field a reference belongs to if it later resolves to nothing.
                for (size_t k = before; k < _fixups.size(); ++k) {
                    auto inner = std::move(_fixups[k]);
                    std::string where =
                        ctx.file + ": " + ctx.objectPath + ": " + typeName + "." + f.key() + ": ";
                    _fixups[k] = [inner = std::move(inner), where](std::string& e) {
                        if (inner(e)) return true;
                        e = where + e;
                        return false;
                    };
                }
            }
        }
    }
    return true;
}

bool SceneBuild::ApplyOverrides(GameObject& root, const Json& list, LoadContext& ctx) {
    if (!list.is_array()) return Fail(ctx, "overrides: expected a list");
    for (auto& ov : list) {
        if (!ov.is_object()) return Fail(ctx, "overrides: each entry must be an object");
        const Json* path = Member(ov, "path");
        const std::string p = path && path->is_string() ? path->get<std::string>() : ".";
        Transform* t = root.transform().Find(p);
        if (!t) return Fail(ctx, "overrides: '" + p + "' is not in the template");
        GameObject& target = t->gameObject();
        LoadContext octx = ctx;
        octx.self = &target;
        octx.objectPath = ctx.objectPath + (p == "." ? "" : "/" + p);
        Json own = Json::object();
        for (auto it = ov.begin(); it != ov.end(); ++it)
            if (it.key() != "path" && it.key() != "components") own[it.key()] = it.value();
        if (!ApplyOwnKeys(target, own, octx, false)) return false;
        if (const Json* comps = Member(ov, "components"); comps && !AddComponents(target, *comps, octx, true))
            return false;
    }
    return true;
}

bool SceneBuild::Resolve() {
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
        build->Step(INT_MAX);
        if (!build->failed()) build->Resolve();
        if (build->failed()) error = build->error();
    }
    if (!build || !error.empty()) {
        Log::Error("Cannot instantiate '{0}': {1}", assetPath, error);
        if (errorOut) *errorOut = error;
        return nullptr;
    }
    auto roots = build->TakeRoots();
    return World::Current().scenes().Adopt(std::move(roots.front()), parent);
}

}  // namespace Engine
