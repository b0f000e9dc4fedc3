/*
 * Looks a key up in the dictionary and hands the text to the device's toast; a missing entry shows
 * its key, so the message is never lost.
 */
#include "ui/Toast.h"

#include <string>

#include "base/device/NativeComponent.h"
#include "platform/framework/GameEntry.h"

namespace KivGF {

void Toast::ShowLocalized(std::string_view key) {
    const Framework::LocalizationService& dictionary = Framework::GameEntry::Localization();
    const std::string text = dictionary.HasRawString(key) ? dictionary.GetRawString(key) : std::string(key);
    Framework::GameEntry::GetComponent<NativeComponent>().ShowToast(text, kShort);
}

}  // namespace KivGF
