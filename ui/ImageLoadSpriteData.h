#pragma once
// What travels with one sprite load: the image to set, what to call once it is set, and the atlas
// request's flag and sprite name (they travel along but do not change what is made).
#include <functional>
#include <string>

#include "platform/engine/object/Object.h"
#include "platform/engine/ui/Image.h"
#include "platform/framework/UserDataBase.h"

namespace KivGF {

// The image and its new sprite (a texture asset path: a sprite here always covers its whole texture).
using ImageLoadSpriteCallback = std::function<void(Engine::Image& image, const std::string& sprite)>;

class ImageLoadSpriteData : public Framework::UserDataBase {
public:
    ImageLoadSpriteCallback LoadSpriteCallback;  // may be empty
    Engine::Ref<Engine::Image> Image;            // a load that outlives its image sets nothing
    bool IsAltas = false;
    std::string SpriteName;
};

}  // namespace KivGF
