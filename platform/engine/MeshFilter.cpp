/*
 * Registers the component at static initialisation, with mesh as its loadable field.
 */
#include "platform/engine/MeshFilter.h"

#include "platform/engine/ComponentRegistry.h"

namespace Engine {

namespace {
const auto kMeshFilter = RegisterComponent<MeshFilter>("MeshFilter").Field("mesh", &MeshFilter::mesh);
}  // namespace

}  // namespace Engine
