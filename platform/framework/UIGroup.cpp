/*
 * Keeps a stack of forms, top first, and turns changes to it into lifecycle callbacks. Adding or
 * removing a form leaves the others as they were; Refresh must follow to renumber depths and to
 * reveal, cover, pause or resume them, and Update then ticks the forms from the top until it meets
 * a paused one. Entries hold a Ref, so a destroyed form reads as null and is skipped until Refresh
 * drops it. Callbacks may change the list during a walk, so Refresh and Update walk a copy.
 */
#include "platform/framework/UIGroup.h"

#include <exception>

#include "platform/engine/io/Log.h"
#include "platform/engine/object/GameObject.h"

namespace Framework {

namespace {
// Logs a std::exception thrown by one form's callback so that the walk over the other forms goes
// on; exceptions of other types pass through.
template <class F>
void Call(const char* what, const UIFormLogic& form, F&& fn) {
    try {
        fn();
    } catch (const std::exception& e) {
        Engine::Log::Error("UI form '{0}' {1} failed: {2}", form.UIFormAssetName(), what, e.what());
    }
}
}  // namespace

UIGroup::UIGroup(std::string name, int depth, Engine::Transform& root)
    : _name(std::move(name)), _depth(depth), _root(&root) {}

void UIGroup::SetPause(bool pause) {
    if (_pause == pause) return;
    _pause = pause;
    Refresh();
}

UIFormLogic* UIGroup::CurrentUIForm() const {
    for (auto& e : _forms)
        if (UIFormLogic* f = e.form.Get()) return f;
    return nullptr;
}

UIFormLogic* UIGroup::GetUIForm(int serialId) const {
    for (auto& e : _forms)
        if (UIFormLogic* f = e.form.Get(); f && f->SerialId() == serialId) return f;
    return nullptr;
}

UIFormLogic* UIGroup::GetUIForm(const std::string& uiFormAssetName) const {
    for (auto& e : _forms)
        if (UIFormLogic* f = e.form.Get(); f && f->UIFormAssetName() == uiFormAssetName) return f;
    return nullptr;
}

std::vector<UIFormLogic*> UIGroup::GetUIForms(const std::string& uiFormAssetName) const {
    std::vector<UIFormLogic*> out;
    for (auto& e : _forms)
        if (UIFormLogic* f = e.form.Get(); f && f->UIFormAssetName() == uiFormAssetName) out.push_back(f);
    return out;
}

std::vector<UIFormLogic*> UIGroup::GetAllUIForms() const {
    std::vector<UIFormLogic*> out;
    for (auto& e : _forms)
        if (UIFormLogic* f = e.form.Get()) out.push_back(f);
    return out;
}

UIGroup::Entry* UIGroup::Find(const UIFormLogic& form) {
    for (auto& e : _forms)
        if (e.form.Get() == &form) return &e;
    return nullptr;
}

void UIGroup::AddUIForm(UIFormLogic& form) {
    _forms.insert(_forms.begin(), Entry{Engine::Ref<UIFormLogic>(&form)});
}

void UIGroup::RemoveUIForm(UIFormLogic& form) {
    Entry* e = Find(form);
    if (!e) return;
    // Copied because the erase invalidates `e`, while its flags still decide which callbacks are
    // due. The entry goes first, so a callback that searches the group no longer finds this form.
    Entry leaving = *e;
    std::erase_if(_forms, [&](const Entry& x) { return x.form.Get() == &form; });
    if (!leaving.covered) Call("OnCover", form, [&] { form.OnCover(); });
    // OnCover may have destroyed the form, so the Ref is tested again.
    if (!leaving.paused && leaving.form) Call("OnPause", form, [&] { form.OnPause(); });
}

void UIGroup::Refresh() {
    std::erase_if(_forms, [](const Entry& e) { return !e.form; });
    bool pause = _pause;
    bool cover = false;
    int depth = UIFormCount();
    // Forms are called back one by one; a callback may close forms, so each step looks its form up.
    const std::vector<Entry> snapshot = _forms;
    Engine::Transform* root = _root.Get();
    for (const Entry& s : snapshot) {
        UIFormLogic* form = s.form.Get();
        Entry* e = form ? Find(*form) : nullptr;
        if (!e) continue;
        // With three forms the depths from the top are 3, 2, 1, and the sibling indexes 2, 1, 0.
        const int d = depth--;
        if (form->_depth != d) {
            form->_depth = d;
            Call("OnDepthChanged", *form, [&] { form->OnDepthChanged(_depth, d); });
        }
        // The bottom form is the first child, the top form the last, so the top one draws over the rest.
        if (root && form->transform().parent() == root) form->transform().SetSiblingIndex(d - 1);
        if (!(e = Find(*form))) continue;
        if (pause) {
            if (!e->covered) {
                // The flag changes before the callback, here and below, so a Refresh started
                // inside it does not send the same callback again.
                e->covered = true;
                Call("OnCover", *form, [&] { form->OnCover(); });
            }
            if ((e = Find(*form)) && !e->paused) {
                e->paused = true;
                Call("OnPause", *form, [&] { form->OnPause(); });
            }
            continue;
        }
        if (e->paused) {
            e->paused = false;
            Call("OnResume", *form, [&] { form->OnResume(); });
        }
        // Takes effect from the next form down. With A over B over C, where only B pauses what it
        // covers, A ends resumed and revealed, B resumed but covered, C covered and paused.
        if (form->PauseCoveredUIForm()) pause = true;
        if (!(e = Find(*form))) continue;
        if (cover) {
            if (!e->covered) {
                e->covered = true;
                Call("OnCover", *form, [&] { form->OnCover(); });
            }
        } else {
            if (e->covered) {
                e->covered = false;
                Call("OnReveal", *form, [&] { form->OnReveal(); });
            }
            cover = true;
        }
    }
}

void UIGroup::Update(float elapseSeconds, float realElapseSeconds) {
    const std::vector<Entry> snapshot = _forms;
    for (const Entry& s : snapshot) {
        UIFormLogic* form = s.form.Get();
        Entry* e = form ? Find(*form) : nullptr;
        if (!e) continue;
        // Read from the live entry, not the copy, so a pause made by an earlier callback in this
        // pass counts.
        if (e->paused) break;  // a paused form and everything under it stand still
        Call("OnUpdate", *form, [&] { form->OnUpdate(elapseSeconds, realElapseSeconds); });
    }
}

}  // namespace Framework
