#pragma once
// Loads the config, the data tables, the dictionary and the main font; on to the main procedure once
// everything has loaded. A failure is logged and keeps the app here.
#include <map>
#include <memory>
#include <string>

#include "flow/procedures/ProcedureBase.h"
#include "platform/framework/EventPool.h"
#include "platform/framework/UserDataBase.h"

namespace KivGF {

class ProcedurePreload : public ProcedureBase {
public:
    static constexpr const char* kDataTables[] = {"Entity", "Level", "Music", "Sound", "UIForm", "UISound"};
    static constexpr const char* kMainFont = "Main SDF";

    bool AllLoaded() const;

protected:
    void OnEnter() override;
    void OnUpdate(float elapseSeconds, float realElapseSeconds) override;
    void OnLeave(bool isShutdown) override;

private:
    void PreloadResources();
    void LoadConfig(const std::string& name);
    void LoadDataTable(const std::string& name);
    void LoadDictionary(const std::string& name);
    void LoadFont(const std::string& name);
    bool Mine(const Framework::UserDataPtr& data) const { return data && data == _token; }
    // Enters the asset as not loaded under its name; its path.
    const std::string& Expect(const std::string& name, std::string asset);
    // The name an asset path was asked for by (the path itself for one not asked for here).
    const std::string& NameOf(const std::string& asset) const;
    void Subscribe(bool on);

    void OnLoadConfigSuccess(const void* sender, const Framework::GameEventArgs& e);
    void OnLoadConfigFailure(const void* sender, const Framework::GameEventArgs& e);
    void OnLoadDataTableSuccess(const void* sender, const Framework::GameEventArgs& e);
    void OnLoadDataTableFailure(const void* sender, const Framework::GameEventArgs& e);
    void OnLoadDictionarySuccess(const void* sender, const Framework::GameEventArgs& e);
    void OnLoadDictionaryFailure(const void* sender, const Framework::GameEventArgs& e);

    std::map<std::string, bool> _loadedFlag;         // by asset path
    std::map<std::string, std::string> _assetNames;  // asset path -> the name it was asked for by
    Framework::UserDataPtr _token = std::make_shared<Framework::UserDataBase>();
};

}  // namespace KivGF
