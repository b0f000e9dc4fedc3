#pragma once
// Internal to the physics module (and benchmarks that build worlds by hand): Bullet's discrete
// dynamics world with two changes that keep sleeping bodies cheap.
//
// Islands: Bullet joins two moving bodies into one island as soon as their bounding boxes overlap, and
// wakes or puts to sleep a whole island at once. Boxes overlap well before bodies touch (a round coin's
// square box reaches past its rim, and the broadphase pads the box of whatever moved), so collections
// laid side by side with a gap between them made one island per heap: one coin the hole woke, or one
// that kept rocking, kept the whole heap awake. Here only bodies with contact points between them share
// an island, as touching bodies do.
//
// Prediction: before each step Bullet damps and predicts the motion of every moving body, sleeping
// ones included; a level's thousand resting collections made that most of the step. Sleeping bodies
// do not move, so they are skipped.
#include <BulletCollision/CollisionDispatch/btSimulationIslandManager.h>
#include <btBulletDynamicsCommon.h>

namespace Engine {

class DynamicsWorld : public btDiscreteDynamicsWorld {
public:
    DynamicsWorld(btDispatcher* dispatcher, btBroadphaseInterface* broadphase, btConstraintSolver* solver,
                  btCollisionConfiguration* config);

protected:
    void predictUnconstraintMotion(btScalar timeStep) override;

private:
    class ContactIslands : public btSimulationIslandManager {
    public:
        void updateActivationState(btCollisionWorld* world, btDispatcher* dispatcher) override;
    };
    ContactIslands _islands;
};

}  // namespace Engine
