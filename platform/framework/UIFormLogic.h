#pragma once
// The base of every UI form logic: the component on a form template's root that the UI form service
// finds and calls back. A form instance is made once and reused from the pool: OnInit runs once per
// instance, OnOpen and OnClose for every use.
//
// Callbacks: OnInit (first use), OnOpen, then as the form's group changes OnCover/OnReveal (another
// form above it, or none) and OnPause/OnResume (a form above it asked to pause the forms it covers;
// by default a paused form hides its object), OnDepthChanged, OnUpdate every frame while neither it nor
// a form above it is paused, OnClose, and OnRecycle on the frame after the close.
//
// Close() fades the form out before closing it. The fade steps FadeTarget(): a component of the form's
// object that is an AlphaTarget, else the object's canvas group, else a stored alpha that nothing draws.
#include <string>

#include "platform/engine/object/Component.h"
#include "platform/engine/object/Transform.h"
#include "platform/engine/time/Routine.h"
#include "platform/engine/ui/CanvasGroup.h"
#include "platform/framework/AlphaTarget.h"
#include "platform/framework/UserDataBase.h"

namespace Framework {

class UIGroup;

class UIFormLogic : public Engine::Component {
public:
    int SerialId() const { return _serialId; }
    const std::string& UIFormAssetName() const { return _assetName; }
    UIGroup* GetUIGroup() const { return _group; }
    int DepthInUIGroup() const { return _depth; }
    bool PauseCoveredUIForm() const { return _pauseCovered; }
    // Between the start of OnOpen and the start of OnClose.
    bool Available() const { return _available; }
    bool Visible() const;
    void SetVisible(bool visible);
    Engine::Transform& CachedTransform() const { return transform(); }

    // Seconds of scaled time the close fade takes; 0 closes at once.
    float FadeTime = 0.3f;
    // Closes this form through the UI form service, after fading it out unless `ignoreFade`. A second
    // Close while fading starts over from the current alpha.
    void Close(bool ignoreFade = false);

protected:
    friend class UIFormService;
    friend class UIGroup;
    virtual void OnInit(const UserDataPtr& /*userData*/) {}
    virtual void OnRecycle() {}
    virtual void OnOpen(const UserDataPtr& /*userData*/) {}
    virtual void OnClose(bool /*isShutdown*/, const UserDataPtr& /*userData*/) {}
    virtual void OnPause() { SetVisible(false); }
    virtual void OnResume() { SetVisible(true); }
    virtual void OnCover() {}
    virtual void OnReveal() {}
    // Depth 1 is the bottom form of its group.
    virtual void OnDepthChanged(int /*uiGroupDepth*/, int /*depthInUIGroup*/) {}
    virtual void OnUpdate(float /*elapseSeconds*/, float /*realElapseSeconds*/) {}

    // What the close fade steps; see the class comment.
    virtual AlphaTarget& FadeTarget();
    // Steps FadeTarget() to 0 over `duration` seconds of scaled time: the first step in the frame the
    // fade starts, then once at the end of every frame, exactly 0 at the end.
    virtual Engine::Routine FadeOut(float duration);

private:
    class StoredAlpha : public AlphaTarget {
    public:
        float Alpha() const override { return _value; }
        void SetAlpha(float alpha) override { _value = alpha; }

    private:
        float _value = 1;
    };
    class GroupAlpha : public AlphaTarget {
    public:
        float Alpha() const override { return group ? group->alpha() : 1.f; }
        void SetAlpha(float alpha) override {
            if (group) group->SetAlpha(alpha);
        }
        Engine::Ref<Engine::CanvasGroup> group;
    };
    Engine::Routine CloseAfterFade(float duration);

    int _serialId = 0;
    std::string _assetName;
    UIGroup* _group = nullptr;
    int _depth = 0;
    bool _pauseCovered = false;
    bool _available = false;
    StoredAlpha _storedAlpha;
    GroupAlpha _groupAlpha;
};

}  // namespace Framework
