#pragma once
// Internal to the physics module (and benchmarks that build worlds by hand): Bullet's discrete
// dynamics world with changes that keep sleeping bodies cheap.
//
// Islands: Bullet joins two moving bodies into one island as soon as their bounding boxes overlap, and
// wakes or puts to sleep a whole island at once. Boxes overlap well before bodies touch (a round coin's
// square box reaches past its rim, and the broadphase pads the box of whatever moved), so collections
// laid side by side with a gap between them made one island per heap: one coin the hole woke, or one
// that kept rocking, kept the whole heap awake. Here only bodies with contact points between them share
// an island, as touching bodies do.
//
// Parking: Bullet walks its moving bodies several times a step, asleep or not (predicting, integrating,
// numbering islands, sorting them, checking for sleep). A moving body that falls asleep is therefore
// parked: Bullet holds it as a static body, its mass and inertia kept aside, so a level's thousands of
// resting collections cost next to nothing. It is unparked when something wakes it: by hand (Unpark),
// or, within the step, by contact with an awake body that pushes (a kinematic one included). Two things
// at rest keep no pair (the world's pair filter should refuse them too), so an unparked body is paired
// at once with what rests around it.
//
// Walks: Bullet also walks every object of the world each step to save the placement of kinematic
// bodies, to update the boxes of awake things and to number the islands. Here those walks visit only
// the moving bodies, the kinematic bodies and the objects that are not rigid bodies (trigger volumes).
// Islands are numbered over the moving bodies alone, in the order of the world's objects as Bullet
// numbers them; static and kinematic objects keep the "no island" mark they get when they become so
// (added, or parked). A body that turns kinematic or back must be removed and added again (as Bullet
// wants for moving bodies anyway); a static object moved by hand has its box updated by whoever moves
// it (updateSingleAabb).
#include <unordered_map>
#include <vector>

#include <BulletCollision/CollisionDispatch/btSimulationIslandManager.h>
#include <btBulletDynamicsCommon.h>

namespace Engine {

class DynamicsWorld : public btDiscreteDynamicsWorld {
public:
    DynamicsWorld(btDispatcher* dispatcher, btBroadphaseInterface* broadphase, btConstraintSolver* solver,
                  btCollisionConfiguration* config);

    static bool IsParked(const btCollisionObject& o) { return o.getUserIndex2() >= 0; }
    // Back among the moving bodies, awake; never while the world steps.
    void Unpark(btRigidBody& body);
    // The mass a parked body takes back when it wakes (settings changed while it was parked).
    void SetParkedMass(btRigidBody& body, btScalar mass, const btVector3& inertia);
    int parkedCount() const { return static_cast<int>(_parked.size() - _free.size()); }
    // The mass and inertia a parked body keeps aside; false for one that is not parked.
    bool ParkedMass(const btCollisionObject& body, btScalar& mass, btVector3& inertia) const {
        if (!IsParked(body)) return false;
        const Parked& p = _parked[static_cast<size_t>(body.getUserIndex2())];
        mass = p.mass, inertia = p.inertia;
        return true;
    }

    // A kinematic body in the world turned dynamic: among Bullet's moving bodies, where adding it would
    // put it, and out of this world's kinematic ones. (Taking it out and adding it anew searches the
    // whole list of moving bodies, where a kinematic body is not.)
    void StartMoving(btRigidBody& body);

    void addRigidBody(btRigidBody* body) override;
    void addRigidBody(btRigidBody* body, int group, int mask) override;
    void removeRigidBody(btRigidBody* body) override;
    void addCollisionObject(btCollisionObject* object, int group, int mask) override;
    void removeCollisionObject(btCollisionObject* object) override;
    void updateAabbs() override;

protected:
    void predictUnconstraintMotion(btScalar timeStep) override;
    void calculateSimulationIslands() override;
    void internalSingleStepSimulation(btScalar timeStep) override;
    void saveKinematicState(btScalar timeStep) override;

private:
    class ContactIslands : public btSimulationIslandManager {
    public:
        // `at`: where the moving bodies stand among the world's objects, in order.
        void Number(btCollisionObjectArray& objects, const std::vector<int>& at, btDispatcher* dispatcher);
        void Store(btCollisionObjectArray& objects, const std::vector<int>& at);
    };
    struct Parked {
        btScalar mass;
        btVector3 inertia;
    };

    void Park(btRigidBody& body);
    void Restore(btRigidBody& body);  // its mass back, among the moving bodies again
    void AddPairs(btRigidBody& body, bool dispatch);
    void DropRestingPairs();
    void ParkTheSleeping();
    void WakeTheTouched();
    void UniteLinked();  // by predicted contacts and by joints, as Bullet does
    static void MarkFixed(btCollisionObject& o);
    void CheckIslandMarks() const;

    ContactIslands _islands;
    std::vector<int> _movingAt;   // scratch: the moving bodies' places among the world's objects
    std::vector<Parked> _parked;  // by the body's user index 2
    std::vector<int> _free;       // slots of _parked to reuse
    // A list that forgets an object in constant time (a level adds and removes thousands).
    class ObjectList {
    public:
        void Add(btCollisionObject* o);
        void Remove(btCollisionObject* o);
        const std::vector<btCollisionObject*>& items() const { return _items; }

    private:
        std::vector<btCollisionObject*> _items;
        std::unordered_map<const btCollisionObject*, size_t> _at;
    };
    ObjectList _kinematic;  // rigid bodies kinematic when added
    ObjectList _others;     // objects that are not rigid bodies
};

}  // namespace Engine
