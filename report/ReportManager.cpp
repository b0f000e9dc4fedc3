#include "report/ReportManager.h"

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/ProcessWide.h"

namespace RavSDK {

namespace {
Engine::ProcessWide<Engine::Ref<ReportManager>> g_instance;
const auto kReportManager = Engine::RegisterComponent<ReportManager>("ReportManager");
}  // namespace

ReportManager* ReportManager::Instance() {
    return g_instance->Get();
}

void ReportManager::Awake() {
    g_instance = Engine::Ref<ReportManager>(this);
}

}  // namespace RavSDK
