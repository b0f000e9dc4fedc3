/*
 * Reduces a type's runtime name to its bare class name, which SceneSingleton gives to the object
 * it creates.
 */
#include "base/SceneSingleton.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace KivGF {

std::string SceneSingletonTypeName(const std::type_info& type) {
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> demangled(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    std::string name = status == 0 && demangled ? demangled.get() : type.name();
    // The last "::" before any template arguments ends the namespaces.
    const size_t args = name.find('<');
    // Without a "<", args is npos and the search covers the whole name.
    const size_t scope = name.rfind("::", args);
    return scope == std::string::npos ? name : name.substr(scope + 2);
}

}  // namespace KivGF
