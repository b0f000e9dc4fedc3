#pragma once
// The UI form service owns the UI forms. A form is an instance of a template asset whose root carries a
// UIFormLogic (the form's own class, registered as a component); it opens in a named UI group. Opening
// is asynchronous: OpenUIForm returns the form's serial id at once, and the form opens in the framework
// update of the next frame at the earliest (higher priority first), from the pool of closed instances
// of that asset or by instantiating the template; then OpenUIFormSuccessEventArgs or
// OpenUIFormFailureEventArgs is raised through the event pool. Several instances of one asset may be
// open; callers that want one instance check HasUIForm and IsLoadingUIForm first. Closing is
// immediate; the instance returns to the pool on the next frame (OnRecycle).
//
// Groups are objects under the UI root ("GameFramework/UI Form Instances" unless SetInstanceRoot names
// the UI canvas), named "UI Group - <name>".
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/World.h"
#include "platform/framework/InstanceRoot.h"
#include "platform/framework/OpenUIFormFailureEventArgs.h"
#include "platform/framework/OpenUIFormSuccessEventArgs.h"
#include "platform/framework/RequestQueue.h"
#include "platform/framework/UIFormLogic.h"
#include "platform/framework/UIGroup.h"
#include "platform/framework/UserDataBase.h"

namespace Framework {

class UIFormService : public Engine::WorldService {
public:
    explicit UIFormService(Engine::World& world);
    ~UIFormService() override;

    // --- groups ---
    // Moves the groups under `root` (the UI canvas, over which each group is then stretched); null goes
    // back to the framework's own root.
    void SetInstanceRoot(Engine::Transform* root);
    bool AddUIGroup(const std::string& name, int depth = 0);
    bool HasUIGroup(const std::string& name) const;
    UIGroup* GetUIGroup(const std::string& name) const;
    int UIGroupCount() const { return static_cast<int>(_groups.size()); }

    // --- opening and closing ---
    // The serial id of the form (ids start at 1 and are never reused in a world).
    int OpenUIForm(const std::string& uiFormAssetName, const std::string& uiGroupName, int priority = 0,
                   bool pauseCoveredUIForm = false, UserDataPtr userData = nullptr);
    // Closes an open form, or cancels one still loading (which then raises no event). Unknown ids are
    // logged.
    void CloseUIForm(int serialId, UserDataPtr userData = nullptr);
    void CloseUIForm(UIFormLogic& uiForm, UserDataPtr userData = nullptr);
    void CloseAllLoadedUIForms(UserDataPtr userData = nullptr);
    void CloseAllLoadingUIForms();

    // --- looking up ---
    bool IsLoadingUIForm(int serialId) const;
    bool IsLoadingUIForm(const std::string& uiFormAssetName) const;
    bool HasUIForm(int serialId) const { return GetUIForm(serialId) != nullptr; }
    bool HasUIForm(const std::string& uiFormAssetName) const { return GetUIForm(uiFormAssetName) != nullptr; }
    UIFormLogic* GetUIForm(int serialId) const;
    UIFormLogic* GetUIForm(const std::string& uiFormAssetName) const;  // in any group
    std::vector<UIFormLogic*> GetUIForms(const std::string& uiFormAssetName) const;
    std::vector<UIFormLogic*> GetAllLoadedUIForms() const;

    // Closed instances kept for reuse, all assets together; more are destroyed.
    int InstanceCapacity = 16;
    int PooledCount() const;

    // Closes every open form with isShutdown set and drops waiting opens; the world is ending.
    void Shutdown();

private:
    struct Request {
        int serialId;
        std::string assetName, groupName;
        int priority;
        bool pauseCovered;
        UserDataPtr userData;
        int64_t frame;
        double requestTime;
        bool cancelled = false;
    };
    void Update();
    void RecycleClosed();
    void ServeRequests();
    void Serve(const Request& request);
    UIFormLogic* Instantiate(const Request& request, UIGroup& group, std::string& error, bool& fresh);
    void Fail(const Request& request, const std::string& error);
    void Close(UIFormLogic& form, bool isShutdown, const UserDataPtr& userData);
    Engine::Transform& GroupsParent();  // the canvas when set, else the own root
    UIGroup* GroupOf(const UIFormLogic& form) const;

    Engine::World& _world;
    Engine::HookHandle _hook;
    bool _shutDown = false;
    int _nextSerialId = 1;
    InstanceRoot _ownRoot{"UI Form Instances"};
    Engine::Ref<Engine::Transform> _canvasRoot;
    std::map<std::string, std::unique_ptr<UIGroup>> _groups;
    RequestQueue<Request> _requests;
    struct Closed {
        Engine::Ref<UIFormLogic> form;
        int64_t frame;
    };
    std::vector<Closed> _recycle;
    std::map<std::string, std::vector<Engine::Ref<UIFormLogic>>> _pool;
};

}  // namespace Framework
