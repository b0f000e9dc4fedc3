/*
 * Prints the object tree around the home form in the running game, with the size and two opposite
 * corners of each rect, and checks only that the form exists.
 */
#include "tests/gameplay/ShippedGame.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/object/Transform.h"
#include "ui/HomeForm.h"
#include <iostream>
namespace {
void Dump(Engine::Transform& t, int depth) {
    auto* r = t.gameObject().GetComponent<Engine::RectTransform>();
    std::cout << std::string(depth*2,' ') << t.gameObject().name();
    if (r) { auto rc = r->rect(); auto w = r->GetWorldCorners(); std::cout << " size " << rc.size.x << "x" << rc.size.y << " world0 " << w[0].x << "," << w[0].y << " w2 " << w[2].x << "," << w[2].y; }
    std::cout << "\n";
    // The root has depth 0, so four levels are printed, and deeper children are left out.
    if (depth < 3) for (int i = 0; i < t.childCount(); ++i) Dump(*t.GetChild(i), depth+1);
}
class Scratch : public ShippedGame::Fixture {};
TEST_F(Scratch, Dump) {
    auto* form = Engine::GameObject::FindObjectOfType<KivGF::HomeForm>();
    ASSERT_TRUE(form);
    Engine::Transform* top = &form->transform();
    while (top->parent()) top = top->parent();
    Dump(*top, 0);
}
}
