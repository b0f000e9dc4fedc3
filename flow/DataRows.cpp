// The framework's row classes that the game uses as its own for the music and sound tables.
#include "platform/framework/DRMusic.h"
#include "platform/framework/DRSound.h"
#include "platform/framework/DRUISound.h"
#include "platform/framework/DataTableService.h"

namespace KivGF {
namespace {
const bool kMusic = Framework::DataTableService::RegisterDataRowType<Framework::DRMusic>("KivGF.DRMusic");
const bool kSound = Framework::DataTableService::RegisterDataRowType<Framework::DRSound>("KivGF.DRSound");
const bool kUISound =
    Framework::DataTableService::RegisterDataRowType<Framework::DRUISound>("KivGF.DRUISound");
}  // namespace
}  // namespace KivGF
