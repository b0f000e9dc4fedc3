#include "gameplay/PlayerEntity.h"

#include "gameplay/Collection.h"

namespace KivGF {

void PlayerEntity::AddCollection(Collection& collection) { collectedWeight += collection.Weight; }
void PlayerEntity::IncreaseScale(float scale) { scaleIncrease = scale; }

}  // namespace KivGF
