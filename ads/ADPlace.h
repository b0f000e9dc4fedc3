#pragma once
#include <cstdint>

namespace KivGF {

// Where a banner or native ad sits; passed to the SDK as its integer value.
enum class ADPlace : int32_t { Bottom = 0, Top = 1 };

}  // namespace KivGF
