#pragma once
// One camera view, a settings asset that designers tune: where the rig's joints turn to, where the
// camera point sits, and how fast each gets there. Angles are degrees. The three `...T` shares of the
// joints are taken per frame (0..1); `followT` and `offsetT` are smoothing times in seconds.
#include <string>

#include <glm/glm.hpp>

namespace KivGF {

struct CameraViewPortSettingSo {
    std::string portName;  // a label for designers
    glm::vec3 followT{0.f};
    float rotate = 0;  // yaw
    // Not read: the follower has a flag of its own under the same name.
    bool ignoreTargetOnEulerY = true;
    float rotateT = 0.05f;
    float evel = 0;  // pitch: how far the arm looks down
    float evelT = 0.05f;
    float rotateZ = 0;  // roll
    float evelZT = 0.05f;
    // Camera point in the pitched arm's frame: x sideways, y up the screen, z back from the target.
    // Height and distance grow with the follower's distance rate.
    glm::vec3 offset{0.f};
    float offsetT = 0.05f;
};

}  // namespace KivGF
