/*
 * Lets an asset write its mesh as a name: the codec looks the name up in the MeshLibrary while the
 * component loads, and the field then holds a plain pointer to a mesh that the library owns.
 */
#include "platform/engine/render/MeshFilter.h"

#include "platform/engine/render/MeshLibrary.h"
#include "platform/engine/scene/ComponentRegistry.h"

namespace Engine {

template <>
struct FieldCodec<const Mesh*> {
    static constexpr bool kShareable = true;  // a mesh of the library
    static bool Read(const Json& j, const Mesh*& out, LoadContext&, std::string& err) {
        if (!j.is_string()) return err = "expected a mesh name", false;
        const Mesh* m = MeshLibrary::Find(j.get_ref<const std::string&>());
        if (!m) return err = "unknown mesh '" + j.get<std::string>() + "'", false;
        // Written only on success, so a failed read leaves the field's earlier mesh in place.
        out = m;
        return true;
    }
};

namespace {
const auto kMeshFilter = RegisterComponent<MeshFilter>("MeshFilter").Field("mesh", &MeshFilter::mesh);
}  // namespace

}  // namespace Engine
