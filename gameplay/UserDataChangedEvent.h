#pragma once
// The progress record changed: the gold counter, the upgrade panel and the hole's indicators refresh.
// Data is the store's own record, so a reader sees later changes through it too.
#include <memory>

#include "gameplay/UserData.h"
#include "platform/framework/GameEventArgs.h"

namespace KivGF {

class UserDataChangedEvent : public Framework::GameEventArgsOf<UserDataChangedEvent> {
public:
    std::shared_ptr<const UserData> Data;

    void Clear() override { Data.reset(); }
};

}  // namespace KivGF
