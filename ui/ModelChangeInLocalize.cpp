/*
 * Reads the current language on enabling and gives the two objects opposite active states. A
 * language change while the component stays enabled shows only at the next enabling.
 */
#include "ui/ModelChangeInLocalize.h"

#include "platform/engine/object/GameObject.h"
#include "platform/engine/scene/ComponentRegistry.h"
#include "platform/framework/GameEntry.h"
#include "platform/framework/LocalizationService.h"

namespace KivGF {

// The class names this struct as a friend, which lets it take the addresses of the private fields.
// It has to stay in KivGF itself: inside the unnamed namespace it would be a different type
// without that access.
struct ModelChangeInLocalizeFields {
    static auto Register() {
        return Engine::RegisterComponent<ModelChangeInLocalize>("ModelChangeInLocalize")
            .Field("_chinese", &ModelChangeInLocalize::_chinese)
            .Field("_english", &ModelChangeInLocalize::_english);
    }
};

namespace {
const auto kModelChange = ModelChangeInLocalizeFields::Register();
}  // namespace

void ModelChangeInLocalize::OnEnable() {
    const bool chinese =
        Framework::GameEntry::Localization().CurrentLanguage() == Framework::Language::ChineseSimplified;
    if (Engine::GameObject* go = _chinese.Get()) go->SetActive(chinese);
    if (Engine::GameObject* go = _english.Get()) go->SetActive(!chinese);
}

}  // namespace KivGF
