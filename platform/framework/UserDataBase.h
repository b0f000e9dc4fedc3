#pragma once
// What a caller hands through an asynchronous request (a show, an open, a load) and gets back with the
// request's completion event: an object of any class derived from UserDataBase, or nothing. Receivers
// tell their own requests apart by the data's class (UserDataAs) and contents.
#include <memory>

namespace Framework {

class UserDataBase {
public:
    virtual ~UserDataBase() = default;
};

using UserDataPtr = std::shared_ptr<UserDataBase>;

// The data as T when it is one (or derives from one), else null.
template <class T>
std::shared_ptr<T> UserDataAs(const UserDataPtr& data) {
    return std::dynamic_pointer_cast<T>(data);
}

}  // namespace Framework
