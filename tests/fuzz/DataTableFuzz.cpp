// Data tables of every row class, in the text form and (first byte odd) the binary row form: a table is
// made or refused with a reason, never a crash, and every row made answers its look-ups.
#include "FuzzSupport.h"
#include "gameplay/DREntity.h"
#include "level/DRLevel.h"
#include "platform/engine/World.h"
#include "platform/framework/DRMusic.h"
#include "platform/framework/DRSound.h"
#include "platform/framework/DRUISound.h"
#include "platform/framework/GameEntry.h"
#include "ui/DRUIForm.h"

namespace {
template <class Row>
void Parse(std::string_view bytes, bool binary) {
    auto& tables = Framework::GameEntry::DataTable();
    std::string error;
    const std::string file = binary ? "Fuzz.bytes" : "Fuzz.txt";
    if (!tables.ParseDataTable<Row>("Fuzz", bytes, error, file)) {
        if (error.empty()) std::abort();  // refused without a reason
        return;
    }
    auto* table = tables.GetDataTable<Row>("Fuzz");
    for (const Row* row : table->GetAllDataRows())
        if (table->GetDataRow(row->Id()) == nullptr) std::abort();
    (void)table->MinIdDataRow();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Fuzz::Quiet();
    if (size == 0) return 0;
    static Engine::World* world = new Engine::World();  // lives as long as the fuzzer
    (void)world;
    const bool binary = data[0] & 1;
    const std::string_view bytes = Fuzz::Text(data + 1, size - 1);
    switch ((data[0] >> 1) % 6) {
        case 0:
            Parse<KivGF::DREntity>(bytes, binary);
            break;
        case 1:
            Parse<KivGF::DRLevel>(bytes, binary);
            if (!binary) {
                (void)KivGF::DRLevel::RowCount();
                (void)KivGF::DRLevel::AssetNameOf(0);
            }
            break;
        case 2:
            Parse<KivGF::DRUIForm>(bytes, binary);
            break;
        case 3:
            Parse<Framework::DRMusic>(bytes, binary);
            break;
        case 4:
            Parse<Framework::DRSound>(bytes, binary);
            break;
        default:
            Parse<Framework::DRUISound>(bytes, binary);
            break;
    }
    return 0;
}
