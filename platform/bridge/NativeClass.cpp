/*
 * Keeps a process-wide table from class name to a function, which Find runs anew on each lookup.
 */
#include "platform/bridge/NativeClass.h"

#include <map>

namespace Bridge {

namespace {
// Built on first use, so a registration made while globals are still being initialised finds it
// ready.
std::map<std::string, std::function<NativeClass*()>>& Classes() {
    static std::map<std::string, std::function<NativeClass*()>> classes;
    return classes;
}
}  // namespace

void NativeClass::Register(const std::string& className, std::function<NativeClass*()> resolve) {
    Classes()[className] = std::move(resolve);
}

void NativeClass::Unregister(const std::string& className) {
    Classes().erase(className);
}

NativeClass* NativeClass::Find(const std::string& className) {
    auto it = Classes().find(className);
    return it == Classes().end() ? nullptr : it->second();
}

}  // namespace Bridge
