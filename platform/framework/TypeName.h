#pragma once
// Readable class names for log lines ("KivGF::PlayerEntity" rather than the compiler's mangled form).
#include <string>
#include <typeindex>

namespace Framework {

std::string TypeName(std::type_index type);

}  // namespace Framework
