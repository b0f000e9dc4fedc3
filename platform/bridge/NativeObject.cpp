#include "platform/bridge/NativeObject.h"

#include "platform/bridge/NativeClass.h"
#include "platform/engine/io/Log.h"

namespace Bridge {

std::shared_ptr<NativeObject> NativeObject::Create(const std::string& className) {
    if (!NativeClass::Find(className)) {
        Engine::Log::Error("Native class [{0}] not found.", className);
        return nullptr;
    }
    return std::shared_ptr<NativeObject>(new NativeObject(className));
}

bool NativeObject::Invoke(const std::string& method, const Args& args, Value& result) const {
    // Looked up on every call: a desktop stand-in keeps its state per world, and the handle may have
    // been made in an earlier one.
    NativeClass* cls = NativeClass::Find(_className);
    if (!cls) {
        Engine::Log::Error("Native class [{0}] not found for {1}.", _className, method);
        return false;
    }
    if (cls->CallStatic(method, args, result)) return true;
    Engine::Log::Error("Native class [{0}] has no static method {1}{2}.", _className, method,
                       Signature(args));
    return false;
}

void NativeObject::WrongResult(const std::string& method, const Value& got, const std::string& wanted) const {
    Engine::Log::Error("Native call {0}.{1} gave a result of kind {2}, not {3}.", _className, method,
                       got.Kind(), wanted);
}

}  // namespace Bridge
