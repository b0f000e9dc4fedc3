// The SDK data cache's text: a record is read or refused, and a record read is written back to a text
// that reads as the same record.
#include "FuzzSupport.h"
#include "sdk/CashData.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Fuzz::Quiet();
    using RavSDK::CashData::CashData;
    CashData record;
    std::string reason;
    if (!CashData::FromJsonText(Fuzz::Text(data, size), record, reason)) return 0;
    const std::string text = record.ToJsonText();
    CashData again;
    if (!CashData::FromJsonText(text, again, reason) || again.ToJsonText() != text) std::abort();
    for (int id : {0, 3, -1}) CashData::GetGuideCashData(id, record.StartguideCount);
    return 0;
}
