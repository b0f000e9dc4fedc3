#include "controller/GameFsm.h"

namespace KivGF {

namespace {
// Set once by a static initialiser of the flow; kept for the whole process.
GameFsm::StateBuilder g_stateBuilder = nullptr;
}  // namespace

void GameFsm::SetStateBuilder(StateBuilder builder) {
    g_stateBuilder = builder;
}

GameFsm::GameFsm(Game& owner) : KivFSM(owner) {
    if (g_stateBuilder) g_stateBuilder(*this);
}

}  // namespace KivGF
