/*
 * Scrolls the belt's texture by lowering its offset each frame through a property block, so the
 * shared material, whose starting scale and offset Awake copies, stays unchanged.
 */
#include "gameplay/MoneyConvertUVAnim.h"

#include "platform/engine/render/Material.h"
#include "platform/engine/render/MeshRenderer.h"
#include "platform/engine/scene/ComponentRegistry.h"
#include "platform/engine/time/Time.h"

namespace KivGF {

namespace {
const auto kUVAnim = Engine::RegisterComponent<MoneyConvertUVAnim>("MoneyConvertUVAnim");
constexpr int kBeltMaterial = 1;  // the second material: the belt's moving surface
}  // namespace

void MoneyConvertUVAnim::Awake() {
    _mesh = GetComponent<Engine::MeshRenderer>();
    Engine::MeshRenderer* mesh = _mesh.Get();
    // Without a second material, _uv keeps its initial value.
    if (mesh && static_cast<int>(mesh->sharedMaterials().size()) > kBeltMaterial &&
        mesh->sharedMaterials()[kBeltMaterial])
        _uv = mesh->sharedMaterials()[kBeltMaterial]->mainTextureST;
}

void MoneyConvertUVAnim::Update() {
    Engine::MeshRenderer* mesh = _mesh.Get();
    if (!mesh) return;
    // In a texture's _ST vector, x and y hold the scale and w the vertical offset.
    _uv.w -= kScrollPerSecond * Engine::Time::deltaTime();
    _block.SetVector("_MainTex_ST", _uv);
    mesh->SetPropertyBlock(_block, kBeltMaterial);
}

}  // namespace KivGF
