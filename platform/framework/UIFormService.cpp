/*
 * Opens, closes and reuses UI forms that live in named groups. Opening only queues a request and
 * returns its serial id; the per-frame Update recycles closed forms, serves the requests that are
 * due and then updates the groups. Serving takes a form from the pool or builds one from its
 * template, runs its callbacks and fires a success event, or a failure event when no form can be
 * had. Closing takes the form out of its group at once, while its return to the pool waits for a
 * later frame. Form callbacks may destroy forms or call back into the service, so Refs and copied
 * lists are used around them.
 */
#include "platform/framework/UIFormService.h"

#include <algorithm>
#include <utility>

#include "platform/engine/io/Log.h"
#include "platform/engine/object/GameObject.h"
#include "platform/engine/scene/SceneBuild.h"
#include "platform/engine/time/Time.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/framework/GameEntry.h"
#include "platform/framework/GuardedCall.h"

namespace Framework {

namespace {
// A group under a UI canvas covers all of it, so forms anchored to its edges reach the screen's edges.
void StretchOverParent(Engine::Transform& t) {
    auto* rect = t.gameObject().GetComponent<Engine::RectTransform>();
    if (!rect) rect = t.gameObject().AddComponent<Engine::RectTransform>();
    // Anchors at the parent's two opposite corners with a size delta of 0 make the rectangle
    // exactly as large as its parent, whatever the screen size.
    rect->SetAnchorMin(glm::vec2(0.f));
    rect->SetAnchorMax(glm::vec2(1.f));
    rect->SetPivot(glm::vec2(0.5f));
    rect->SetSizeDelta(glm::vec2(0.f));
    rect->SetAnchoredPosition(glm::vec2(0.f));
    t.SetLocalScale(glm::vec3(1.f));
    t.SetLocalRotation(glm::quat(1.f, 0.f, 0.f, 0.f));
}

// Runs one callback of a form; a failure is logged and the service goes on.
template <class F>
void Call(const char* what, const std::string& assetName, F&& fn) {
    GuardedCall("UI form", assetName, what, std::forward<F>(fn));
}
}  // namespace

// ===================================================================================================
// [SECTION] life and groups
// ===================================================================================================

UIFormService::UIFormService(Engine::World& world) : _world(world) {
    _hook = _world.AddHook(
        Engine::FramePhase::Update, [this] { Update(); }, Engine::HookOrder::UIForms);
}

UIFormService::~UIFormService() = default;

Engine::Transform& UIFormService::GroupsParent() {
    // The canvas root is used while it exists; without one, the groups hang under the service's
    // own root.
    if (Engine::Transform* canvas = _canvasRoot.Get()) return *canvas;
    return _ownRoot.Get();
}

void UIFormService::SetInstanceRoot(Engine::Transform* root) {
    _canvasRoot = root;
    std::vector<UIGroup*> byDepth;
    for (auto& [name, g] : _groups) byDepth.push_back(g.get());
    // Groups of equal depth keep the order in which _groups lists them.
    std::stable_sort(byDepth.begin(), byDepth.end(),
                     [](const UIGroup* a, const UIGroup* b) { return a->Depth() < b->Depth(); });
    Engine::Transform& parent = GroupsParent();
    // Stretching only makes sense under a parent that has a rectangle itself; elsewhere the groups
    // keep their transforms.
    const bool onCanvas = parent.gameObject().GetComponent<Engine::RectTransform>() != nullptr;
    for (UIGroup* g : byDepth) {
        if (Engine::Transform* t = g->Root()) {
            t->SetParent(&parent, false);
            // Moving each group to the end in ascending order leaves the siblings sorted: depths
            // 5, 1 and 3 end up as 1, 3, 5.
            t->SetAsLastSibling();
            if (onCanvas) StretchOverParent(*t);
        }
    }
}

bool UIFormService::AddUIGroup(const std::string& name, int depth) {
    if (name.empty() || HasUIGroup(name)) return false;
    auto* go = Engine::GameObject::Create("UI Group - " + name, &GroupsParent());
    _groups.emplace(name, std::make_unique<UIGroup>(name, depth, go->transform()));
    SetInstanceRoot(_canvasRoot.Get());  // puts the groups in depth order
    return true;
}

bool UIFormService::HasUIGroup(const std::string& name) const {
    return _groups.contains(name);
}

UIGroup* UIFormService::GetUIGroup(const std::string& name) const {
    auto it = _groups.find(name);
    return it == _groups.end() ? nullptr : it->second.get();
}

// ===================================================================================================
// [SECTION] opening
// ===================================================================================================

int UIFormService::OpenUIForm(const std::string& uiFormAssetName, const std::string& uiGroupName,
                              int priority, bool pauseCoveredUIForm, UserDataPtr userData) {
    const int serialId = _nextSerialId++;
    // After shutdown the caller still gets a fresh id, but no form will open for it and no event
    // is fired.
    if (_shutDown) return serialId;
    // The frame count lets the queue decide when the request is due; the real time is for the
    // Duration of the success event.
    _requests.Push({serialId, uiFormAssetName, uiGroupName, priority, pauseCoveredUIForm, std::move(userData),
                    _world.clock.frameCount, _world.clock.realtime});
    return serialId;
}

void UIFormService::Fail(const Request& request, const std::string& error) {
    Engine::Log::Error("Open UI form failure, asset name '{0}', UI group name '{1}', error message '{2}'.",
                       request.assetName, request.groupName, error);
    auto e = ReferencePool::Acquire<OpenUIFormFailureEventArgs>();
    e->SerialId = request.serialId;
    e->UIFormAssetName = request.assetName;
    e->UIGroupName = request.groupName;
    e->PauseCoveredUIForm = request.pauseCovered;
    e->ErrorMessage = error;
    e->UserData = request.userData;
    GameEntry::Event().Fire(this, std::move(e));
}

void UIFormService::Update() {
    if (_shutDown) return;
    // Recycling comes before serving, so a form closed in the last frame can be reused by a
    // request for the same asset in this one.
    RecycleClosed();
    ServeRequests();
    const float dt = Engine::Time::deltaTime();
    const float realDt = Engine::Time::unscaledDeltaTime();
    // The groups are listed first because a form's OnUpdate may call AddUIGroup, which would
    // change _groups in the middle of the loop.
    std::vector<UIGroup*> groups;
    for (auto& [name, g] : _groups) groups.push_back(g.get());
    for (UIGroup* g : groups) g->Update(dt, realDt);
}

void UIFormService::ServeRequests() {
    _requests.ServeDue(_world.clock.frameCount, [this](const Request& r) { Serve(r); });
}

UIFormLogic* UIFormService::Instantiate(const Request& request, UIGroup& group, std::string& error,
                                        bool& fresh) {
    Engine::Transform* root = group.Root();
    if (!root) {
        error = "The UI group's object is gone.";
        return nullptr;
    }
    // Forms are pooled by asset name alone; an asset not seen before gets an empty list here.
    auto& pooled = _pool[request.assetName];
    while (!pooled.empty()) {
        Engine::Ref<UIFormLogic> ref = pooled.back();
        pooled.pop_back();
        // Entries whose form is gone or about to be destroyed have already been popped, so the
        // loop drops them and tries the next one.
        if (UIFormLogic* form = ref.Get(); form && !form->gameObject().IsDestroying()) {
            // The form may have been used in another group the last time.
            form->transform().SetParent(root, false);
            fresh = false;
            return form;
        }
    }
    std::string why;
    Engine::GameObject* go = Engine::InstantiateTemplate(request.assetName, root, &why);
    if (!go) {
        error = Engine::Text::Format("Can not load UI form asset '{0}': {1}", request.assetName, why);
        return nullptr;
    }
    UIFormLogic* form = go->GetComponent<UIFormLogic>();
    if (!form) {
        // Nothing else would own the new object, so it must not stay behind under the group.
        Engine::Object::Destroy(go);
        error = Engine::Text::Format("UI form '{0}' can not get UI form logic.", request.assetName);
        return nullptr;
    }
    fresh = true;
    return form;
}

void UIFormService::Serve(const Request& request) {
    UIGroup* group = GetUIGroup(request.groupName);
    if (!group) {
        Fail(request, Engine::Text::Format("UI group '{0}' does not exist.", request.groupName));
        return;
    }
    std::string error;
    bool fresh = false;
    UIFormLogic* form = Instantiate(request, *group, error, fresh);
    if (!form) {
        Fail(request, error);
        return;
    }
    // Set before any callback runs, so that OnInit and OnOpen can already read the form's id,
    // asset name and group.
    form->_serialId = request.serialId;
    form->_assetName = request.assetName;
    form->_group = group;
    form->_depth = 0;
    form->_pauseCovered = request.pauseCovered;
    // Tells after a callback whether the form still exists; the plain pointer can't.
    Engine::Ref<UIFormLogic> alive(form);
    if (fresh) Call("OnInit", request.assetName, [&] { form->OnInit(request.userData); });
    // OnInit may have destroyed the form.
    if (!alive) return;
    form->gameObject().SetActive(true);
    form->FadeTarget().SetAlpha(1);  // a reused form may have faded out when it last closed
    // Joins the group before OnOpen, so that the form can be found, and even closed, from inside
    // its own OnOpen.
    group->AddUIForm(*form);
    form->_available = true;
    Call("OnOpen", request.assetName, [&] { form->OnOpen(request.userData); });
    group->Refresh();
    auto e = ReferencePool::Acquire<OpenUIFormSuccessEventArgs>();
    e->UIForm = alive;
    // Real time from the request to this point, so it includes the wait in the queue, OnInit and
    // OnOpen: asked for at 12.0 s and ready at 12.05 s gives 0.05.
    e->Duration = static_cast<float>(_world.clock.realtime - request.requestTime);
    e->UserData = request.userData;
    GameEntry::Event().Fire(this, std::move(e));
}

// ===================================================================================================
// [SECTION] closing and recycling
// ===================================================================================================

UIGroup* UIFormService::GroupOf(const UIFormLogic& form) const {
    UIGroup* g = form._group;
    // A closed form keeps its _group pointer, so the pointer alone doesn't prove that the form is
    // open. The group must also return this very form for its serial id.
    return g && g->GetUIForm(form.SerialId()) == &form ? g : nullptr;
}

void UIFormService::Close(UIFormLogic& form, bool isShutdown, const UserDataPtr& userData) {
    UIGroup* group = GroupOf(form);
    if (!group) return;
    Engine::Ref<UIFormLogic> alive(&form);
    // Leaves the group first: a second Close made from inside OnClose then finds no group and
    // returns, so OnClose runs once per opening.
    group->RemoveUIForm(form);
    if (!alive) return;
    form._available = false;
    Call("OnClose", form.UIFormAssetName(), [&] { form.OnClose(isShutdown, userData); });
    // Hidden only after OnClose, so the callback still sees the object as it was.
    if (alive) form.gameObject().SetActive(false);
    group->Refresh();
    // The frame number holds OnRecycle and reuse back until a later frame. At shutdown nothing is
    // kept for reuse.
    if (!isShutdown && alive) _recycle.push_back({alive, _world.clock.frameCount});
}

void UIFormService::CloseUIForm(int serialId, UserDataPtr userData) {
    if (UIFormLogic* form = GetUIForm(serialId)) {
        Close(*form, false, userData);
        return;
    }
    // An id that is not open may still be waiting in the queue. Cancelling it there runs no form
    // callback and fires no event from here.
    if (_requests.Cancel([serialId](const Request& r) { return r.serialId == serialId; })) return;
    Engine::Log::Error("Can not find UI form '{0}'.", serialId);
}

void UIFormService::CloseUIForm(UIFormLogic& uiForm, UserDataPtr userData) {
    if (!GroupOf(uiForm)) {
        Engine::Log::Error("UI form '{0}' is not open.", uiForm.UIFormAssetName());
        return;
    }
    Close(uiForm, false, userData);
}

void UIFormService::CloseAllLoadedUIForms(UserDataPtr userData) {
    // Held as Refs because one form's OnClose may destroy or close another. Close ignores a form
    // that has left its group by the time its turn comes.
    std::vector<Engine::Ref<UIFormLogic>> open;
    for (UIFormLogic* f : GetAllLoadedUIForms()) open.emplace_back(f);
    for (auto& ref : open)
        if (UIFormLogic* f = ref.Get()) Close(*f, false, userData);
}

void UIFormService::CloseAllLoadingUIForms() {
    _requests.CancelAll();
}

void UIFormService::RecycleClosed() {
    const int64_t now = _world.clock.frameCount;
    std::vector<Closed> due;
    // A form closed in frame 10 stays in the list for the rest of frame 10 and is taken in frame
    // 11. The due forms are moved out first because OnRecycle may close other forms, which adds to
    // _recycle.
    std::erase_if(_recycle, [&](Closed& c) {
        if (c.frame >= now) return false;
        due.push_back(c);
        return true;
    });
    for (auto& c : due) {
        UIFormLogic* form = c.form.Get();
        // Skips a form that was destroyed since its close, or that is open in a group.
        if (!form || GroupOf(*form)) continue;
        Call("OnRecycle", form->UIFormAssetName(), [&] { form->OnRecycle(); });
        // OnRecycle may have destroyed the form.
        if (!c.form) continue;
        // The capacity is shared by all assets: at a capacity of 2, with one form each of two
        // assets in the pool, the next form is destroyed whatever its asset.
        if (PooledCount() >= InstanceCapacity) {
            Engine::Object::Destroy(&form->gameObject());
        } else {
            _pool[form->UIFormAssetName()].emplace_back(form);
        }
    }
}

int UIFormService::PooledCount() const {
    int n = 0;
    // Counts only forms that still exist. Dead entries stay in the lists until Instantiate pops
    // them, and take up no capacity.
    for (auto& [asset, list] : _pool)
        for (auto& ref : list) n += ref ? 1 : 0;
    return n;
}

void UIFormService::Shutdown() {
    // Makes a second call harmless: the forms get their OnClose with isShutdown only once.
    if (_shutDown) return;
    CloseAllLoadingUIForms();
    std::vector<Engine::Ref<UIFormLogic>> open;
    for (UIFormLogic* f : GetAllLoadedUIForms()) open.emplace_back(f);
    for (auto& ref : open)
        if (UIFormLogic* f = ref.Get()) Close(*f, true, nullptr);
    // Forms that were closed shortly before are dropped here and get no OnRecycle.
    _recycle.clear();
    // Set last. A request queued by an OnClose in the loop above is never served, because Update
    // returns early from now on.
    _shutDown = true;
}

// ===================================================================================================
// [SECTION] look-ups
// ===================================================================================================

bool UIFormService::IsLoadingUIForm(int serialId) const {
    // Loading means still waiting in the queue; once served, a request is no longer found here.
    return _requests.Any([serialId](const Request& r) { return r.serialId == serialId; });
}

bool UIFormService::IsLoadingUIForm(const std::string& uiFormAssetName) const {
    return _requests.Any([&](const Request& r) { return r.assetName == uiFormAssetName; });
}

UIFormLogic* UIFormService::GetUIForm(int serialId) const {
    // Serial ids are never given out twice, so at most one form can match and the order of the
    // groups does not matter.
    for (auto& [name, g] : _groups)
        if (UIFormLogic* f = g->GetUIForm(serialId)) return f;
    return nullptr;
}

UIFormLogic* UIFormService::GetUIForm(const std::string& uiFormAssetName) const {
    // Several forms of one asset may be open; this returns the first one met in the order of
    // _groups, and GetUIForms returns them all.
    for (auto& [name, g] : _groups)
        if (UIFormLogic* f = g->GetUIForm(uiFormAssetName)) return f;
    return nullptr;
}

std::vector<UIFormLogic*> UIFormService::GetUIForms(const std::string& uiFormAssetName) const {
    std::vector<UIFormLogic*> out;
    for (auto& [name, g] : _groups)
        for (UIFormLogic* f : g->GetUIForms(uiFormAssetName)) out.push_back(f);
    return out;
}

std::vector<UIFormLogic*> UIFormService::GetAllLoadedUIForms() const {
    std::vector<UIFormLogic*> out;
    // The result is a copied list of plain pointers, so closing forms does not disturb it, but a
    // caller that runs callbacks while walking it must wrap them in Refs, as Shutdown does.
    for (auto& [name, g] : _groups)
        for (UIFormLogic* f : g->GetAllUIForms()) out.push_back(f);
    return out;
}

}  // namespace Framework
