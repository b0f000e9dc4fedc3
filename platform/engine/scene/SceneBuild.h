#pragma once
// Builds the objects of a scene or template asset, a few at a time, outside every scene: nothing is
// awake and nothing is visible until the whole asset has been built and its references resolved, so a
// broken asset leaves the world as it was. A template that includes itself, directly or through others,
// fails before anything is built, with the chain of templates in the error; so does an asset that would
// build more than 200 000 objects. Objects nest at most 128 levels deep, templates 16. Within one build a
// template's keys, component entries and plain field values are read once for all its instances (a
// level has thousands of instances of a few templates); references are resolved for each instance.
//
// File format (JSON):
//   { "objects": [ node, ... ] }                      a scene; a template has exactly one node
//   node: { "name", "tag", "layer" (name or number), "active",
//           "position": [x,y,z], "rotation": [x,y,z] degrees or [x,y,z,w], "scale": [x,y,z] or s,
//           "components": [ { "type": "Name", "enabled": true, "fields": { ... } } ],
//           "children": [ node, ... ] }
//   instance of a template: { "template": "Assets/....prefab", any of the node's own keys (they replace
//           the template root's), "overrides": [ { "path": "Body", own keys, "components": [...] } ],
//           "children": [ node, ... ] }
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <nlohmann/json.hpp>

#include "platform/engine/scene/ComponentRegistry.h"

namespace Engine {

class GameObject;

class SceneBuild {
public:
    // Reads the asset; null with a reason when it is missing, malformed, or (for a template) not
    // exactly one root object.
    static std::unique_ptr<SceneBuild> Open(const std::string& assetPath, bool isTemplate,
                                            std::string& error);
    ~SceneBuild();

    // Builds up to `budget` objects (a template instance counts as one); true when nothing is left or
    // the build has failed.
    bool Step(int budget);
    // Resolves the references; false when one names nothing.
    bool Resolve();
    bool failed() const { return !_error.empty(); }
    const std::string& error() const { return _error; }
    float progress() const { return _total ? static_cast<float>(_built) / _total : 1.f; }
    std::vector<std::unique_ptr<GameObject>> TakeRoots() { return std::move(_roots); }

private:
    struct Work {
        const Json* node;
        GameObject* parent;
        std::string file;
        std::string parentPath;
        GameObject* scopeRoot;
        bool templateRoot;  // the root of a template: the start of its paths
        int level;          // objects above this one, through templates as well
    };
    SceneBuild() = default;
    GameObject* BuildNode(const Work& w, int depth);
    GameObject* BuildSubtree(const Work& top, int depth);
    void PushChildren(const Work& w, GameObject& go, std::vector<Work>& stack);
    // An object's own keys (name, tag, layer, active, position, rotation, scale), as read.
    struct OwnKeys {
        std::optional<std::string> name, tag;
        std::optional<int> layer;
        std::optional<bool> active;
        std::optional<glm::vec3> position, scale;
        std::optional<glm::quat> rotation;
        void ApplyTo(GameObject& go) const;
    };
    bool ApplyOwnKeys(GameObject& go, const Json& node, LoadContext& ctx, bool isInstance,
                      bool isOverride = false);
    bool ReadOwnKeys(const Json& node, LoadContext& ctx, bool isInstance, bool isOverride, OwnKeys& out);
    // A component entry of the asset, checked once: the entries of a template are the same for every
    // one of its instances, and so are their plain values, which are read once for all of them.
    struct Recipe {
        struct Step {
            const std::string* key;  // the field's name; null: "enabled"
            const FieldDesc* field;  // null: "enabled"
            const Json* value;
            std::shared_ptr<const void> plain;  // the value read, for a plain field
        };
        const ComponentType* type = nullptr;  // found by the entry's "type", under that name
        std::vector<Step> steps;              // in the order of the entry
    };
    // Within a template's objects, whose keys and entries come back with each of its instances.
    bool InTemplate() const { return !_chain.empty(); }
    const Recipe* RecipeOf(const Json& entry, LoadContext& ctx);
    bool AddComponents(GameObject& go, const Json& list, LoadContext& ctx, bool mayReuse);
    bool ReadFieldOf(Component& c, const Recipe& r, const Recipe::Step& step, LoadContext& ctx);
    bool ApplyOverrides(GameObject& root, const Json& list, LoadContext& ctx);
    int64_t Count(const Json& node, std::map<std::string, int64_t, std::less<>>& counted);
    int64_t CountTemplate(const std::string& path, std::map<std::string, int64_t, std::less<>>& counted);
    std::string ChainTo(const std::string& templatePath) const;  // "A -> B -> templatePath"
    bool Fail(const LoadContext& ctx, const std::string& what);

    std::string _path;
    std::shared_ptr<const Json> _json;
    std::vector<Work> _stack;
    std::vector<std::unique_ptr<GameObject>> _roots;
    std::vector<std::function<bool(std::string&)>> _fixups;
    std::vector<std::shared_ptr<const Json>> _templates;  // kept alive while building
    std::unordered_map<const Json*, Recipe> _recipes;     // by entry: the files are alive while building
    Recipe _once;                                         // of an entry that comes once
    std::unordered_map<const Json*, OwnKeys> _ownKeys;    // of a template's nodes
    std::vector<std::string> _chain;                      // the templates being built, outermost first
    std::string _error;
    int _built = 0, _total = 0;
};

// Builds a template asset at once into the active scene, or under `parent`; null with the error logged
// (and returned through `error`) when the asset is broken.
GameObject* InstantiateTemplate(const std::string& assetPath, class Transform* parent = nullptr,
                                std::string* error = nullptr);

}  // namespace Engine
