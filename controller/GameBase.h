#pragma once
// The base of a game mode: loaded, started, updated, finished and shut down by whoever runs the mode, and
// told of the entity service's show results while loaded. The flow runs no game mode; LevelGame is the
// one mode there is.
#include "controller/GameFinish.h"
#include "platform/framework/EventPool.h"
#include "platform/framework/EventSubscription.h"

namespace Framework {
class GameEventArgs;
}

namespace KivGF {

class GameBase {
public:
    virtual ~GameBase() = default;
    GameBase(const GameBase&) = delete;
    GameBase& operator=(const GameBase&) = delete;

    KivGF::GameFinish GameFinish() const { return _gameFinish; }
    void SetGameFinish(KivGF::GameFinish gameFinish) { _gameFinish = gameFinish; }

    // Subscribes OnShowEntitySuccess and OnShowEntityFailure to the entity service's show events.
    virtual void OnLoad();
    virtual void OnStart() {}
    virtual void OnFinish(KivGF::GameFinish /*gameFinish*/) {}
    // Unsubscribes what OnLoad subscribed.
    virtual void OnShutdown();
    virtual void OnUpdate(float /*elapseSeconds*/, float /*realElapseSeconds*/) {}
    virtual void OnShowEntitySuccess(const void* /*sender*/, const Framework::GameEventArgs& /*e*/) {}
    // Logs the warning "Show entity failure with error message '{0}'." with the event's message.
    virtual void OnShowEntityFailure(const void* sender, const Framework::GameEventArgs& e);

protected:
    GameBase() = default;

private:
    KivGF::GameFinish _gameFinish = KivGF::GameFinish::None;
    // Scoped, so a mode that goes without OnShutdown is not called back.
    Framework::EventSubscription _showSuccess, _showFailure;
};

}  // namespace KivGF
