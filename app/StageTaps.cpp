/*
 * Turns a form and an object path into a screen point and presses it with finger 0. Tap asks
 * CentreOf for the point only in the frame the finger goes down, and lifts the finger one frame
 * later without a second lookup, so a form that closes on the press does not hinder the release.
 * The caller has to pass every frame, since both halves depend on the frame number.
 */
#include "app/StageTaps.h"

#include <cstdio>

#include "app/ScreenStage.h"
#include "platform/engine/input/Input.h"
#include "platform/engine/object/GameObject.h"
#include "platform/engine/object/Transform.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/RectTransformUtility.h"
#include "platform/framework/GameEntry.h"
#include "ui/UIExtension.h"

namespace {
// The point a tap went down on, so it comes up where it went down.
glm::vec2 s_tapped{0.f};
}  // namespace

std::optional<glm::vec2> StageTaps::CentreOf(KivGF::UIFormId form, const std::string& path) {
    Framework::UIFormLogic* logic = KivGF::UIExtension::GetUIForm(Framework::GameEntry::UI(), form);
    Engine::Transform* found = logic ? logic->transform().Find(path) : nullptr;
    auto* rect = found ? found->gameObject().GetComponent<Engine::RectTransform>() : nullptr;
    auto* canvas = found ? found->gameObject().GetComponentInParent<Engine::Canvas>() : nullptr;
    // When the lookup fails, rect is null too, so this test ends before found is dereferenced.
    if (!rect || !canvas || !found->gameObject().activeInHierarchy()) return std::nullopt;
    // Corners 0 and 2 lie diagonally, so half their sum is the middle wherever the pivot is.
    const auto corners = rect->GetWorldCorners();
    const glm::vec3 middle = (corners[0] + corners[2]) * 0.5f;
    return Engine::RectTransformUtility::WorldToScreenPoint(canvas->rootCanvas()->eventCamera(), middle);
}

bool StageTaps::Tap(int frame, int at, ScreenStageContext& context, KivGF::UIFormId form,
                    const std::string& path) {
    if (frame == at) {
        const auto point = CentreOf(form, path);
        if (!point) {
            std::fprintf(stderr, "stage: '%s' is not on screen at frame %d\n", path.c_str(), frame);
            return false;
        }
        s_tapped = *point;
        context.fingers->FingerDown(0, s_tapped);
    }
    if (frame == at + 1) context.fingers->FingerUp(0);
    return true;
}
