#include "gameplay/Collection.h"

#include "gameplay/LevelReader.h"
#include "platform/engine/scene/ComponentRegistry.h"

namespace KivGF {

namespace {
const auto kCollection =
    Engine::RegisterComponent<Collection>("Collection").Field("Weight", &Collection::Weight);
}  // namespace

void Collection::OnActive() {
    LevelReader::Instance()->AddCollection();
}

}  // namespace KivGF
