#pragma once
// A named layer of UI forms ("Default", "Dialog"...): an object under the UI root whose forms are
// stacked in the order opened, the newest on top (drawn last). Groups with a higher depth draw over
// groups with a lower one.
#include <string>
#include <vector>

#include "platform/engine/object/Object.h"
#include "platform/engine/object/Transform.h"
#include "platform/framework/UIFormLogic.h"

namespace Framework {

class UIGroup {
public:
    UIGroup(std::string name, int depth, Engine::Transform& root);

    const std::string& Name() const { return _name; }
    int Depth() const { return _depth; }
    // A paused group pauses all of its forms.
    bool Pause() const { return _pause; }
    void SetPause(bool pause);
    Engine::Transform* Root() const { return _root.Get(); }

    int UIFormCount() const { return static_cast<int>(_forms.size()); }
    UIFormLogic* CurrentUIForm() const;  // the top form, or null
    bool HasUIForm(int serialId) const { return GetUIForm(serialId) != nullptr; }
    bool HasUIForm(const std::string& uiFormAssetName) const { return GetUIForm(uiFormAssetName) != nullptr; }
    UIFormLogic* GetUIForm(int serialId) const;
    UIFormLogic* GetUIForm(const std::string& uiFormAssetName) const;  // the topmost of that asset
    std::vector<UIFormLogic*> GetUIForms(const std::string& uiFormAssetName) const;
    std::vector<UIFormLogic*> GetAllUIForms() const;  // top first

private:
    friend class UIFormService;
    struct Entry {
        Engine::Ref<UIFormLogic> form;
        bool paused = true;  // a new form starts paused and covered; the next Refresh sorts it out
        bool covered = true;
    };
    void AddUIForm(UIFormLogic& form);
    // Covers and pauses the form (it is leaving) and takes it out.
    void RemoveUIForm(UIFormLogic& form);
    // Recomputes depth, cover and pause of every form from the top down.
    void Refresh();
    void Update(float elapseSeconds, float realElapseSeconds);
    Entry* Find(const UIFormLogic& form);

    std::string _name;
    int _depth;
    bool _pause = false;
    Engine::Ref<Engine::Transform> _root;
    std::vector<Entry> _forms;  // top first
};

}  // namespace Framework
