#pragma once
// Tweens: values that move from where they are to an end value over time, eased, looped, in sequences.
// They run in the world's Tweens phase (after routines, before LateUpdate) on scaled time, or on unscaled
// time with SetUpdate(true). A tween whose target (or link) is destroyed dies quietly, without callbacks.
//
//   Tween::DOLocalMoveY(visual, 0.5f, 1.f).OnComplete([this] {
//       Tween::DOLocalMoveY(visual, 1.5f, 0.5f).SetLoops(-1, LoopType::Yoyo);
//   });
//   Tweener fade = Tween::DOFade(group, 1.f, 0.5f).SetAutoKill(false);
//
// Every tween starts when it is made: its first step covers the time since then, and its start value is
// read on that step (after its delay). Every made tween plays; Ease::OutQuad unless set.
#include <functional>
#include <vector>

#include <glm/glm.hpp>

#include "platform/engine/render/Color.h"
#include "platform/tween/Path.h"
#include "platform/tween/TweenSequence.h"
#include "platform/tween/Tweener.h"

namespace Engine {
class Object;
class Transform;
class RectTransform;
class CanvasGroup;
class Graphic;
class Image;
}  // namespace Engine

namespace Tween {

// --- transforms; positions in world units, angles in degrees, times in seconds ---
Tweener DOMove(Engine::Transform* target, const glm::vec3& to, float seconds);
Tweener DOMoveX(Engine::Transform* target, float to, float seconds);
Tweener DOMoveY(Engine::Transform* target, float to, float seconds);
Tweener DOMoveZ(Engine::Transform* target, float to, float seconds);
Tweener DOLocalMove(Engine::Transform* target, const glm::vec3& to, float seconds);
Tweener DOLocalMoveX(Engine::Transform* target, float to, float seconds);
Tweener DOLocalMoveY(Engine::Transform* target, float to, float seconds);
Tweener DOLocalMoveZ(Engine::Transform* target, float to, float seconds);
// Local scale.
Tweener DOScale(Engine::Transform* target, const glm::vec3& to, float seconds);
Tweener DOScale(Engine::Transform* target, float uniform, float seconds);
Tweener DOScaleX(Engine::Transform* target, float to, float seconds);
Tweener DOScaleY(Engine::Transform* target, float to, float seconds);
Tweener DOScaleZ(Engine::Transform* target, float to, float seconds);
// The local scale swings by `punch` about where it is and comes back (see PunchCurve.h).
Tweener DOPunchScale(Engine::Transform* target, const glm::vec3& punch, float seconds, int vibrato = 10,
                     float elasticity = 1.f);
Tweener DOPunchPosition(Engine::Transform* target, const glm::vec3& punch, float seconds, int vibrato = 10,
                        float elasticity = 1.f);
// The short way round to the rotation of these Euler angles.
Tweener DORotate(Engine::Transform* target, const glm::vec3& eulerDegrees, float seconds);
Tweener DOLocalRotate(Engine::Transform* target, const glm::vec3& eulerDegrees, float seconds);
// World position along a path from where the target is through `points`, at constant speed;
// `resolution` is how finely a curved path is measured.
Tweener DOPath(Engine::Transform* target, std::vector<glm::vec3> points, float seconds,
               PathType type = PathType::Linear, PathMode mode = PathMode::Full3D, int resolution = 10);

// --- the UI canvas ---
Tweener DOAnchorPos(Engine::RectTransform* target, const glm::vec2& to, float seconds);
Tweener DOAnchorPosX(Engine::RectTransform* target, float to, float seconds);
Tweener DOAnchorPosY(Engine::RectTransform* target, float to, float seconds);
Tweener DOSizeDelta(Engine::RectTransform* target, const glm::vec2& to, float seconds);
Tweener DOFade(Engine::CanvasGroup* target, float alpha, float seconds);
Tweener DOFade(Engine::Graphic* target, float alpha, float seconds);
Tweener DOColor(Engine::Graphic* target, const Engine::Color& to, float seconds);
Tweener DOFillAmount(Engine::Image* target, float to, float seconds);

// --- plain values through a getter and a setter; set a target or a link for the owner's lifetime ---
Tweener To(std::function<float()> getter, std::function<void(float)> setter, float end, float seconds);
// Whole numbers: the nearest one to the eased value.
Tweener To(std::function<int()> getter, std::function<void(int)> setter, int end, float seconds);
Tweener To(std::function<glm::vec2()> getter, std::function<void(glm::vec2)> setter, glm::vec2 end,
           float seconds);
Tweener To(std::function<glm::vec3()> getter, std::function<void(glm::vec3)> setter, glm::vec3 end,
           float seconds);
Tweener To(std::function<glm::vec4()> getter, std::function<void(glm::vec4)> setter, glm::vec4 end,
           float seconds);
Tweener To(std::function<Engine::Color()> getter, std::function<void(Engine::Color)> setter,
           Engine::Color end, float seconds);

// An empty sequence, playing; fill it before the frame's tweens run.
TweenSequence Sequence();

// --- by target ---
// Kills every tween (not inside a sequence) whose target is `target`; how many.
int Kill(Engine::Object* target, bool complete = false);
int KillAll(bool complete = false);
// How many tweens (not inside a sequence) have this target.
int TweenCount(Engine::Object* target);
int PlayingCount();
// Tweens alive in the world: playing, paused or waiting inside sequences.
int AliveCount();

}  // namespace Tween
