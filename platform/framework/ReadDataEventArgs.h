#pragma once
// The completion events of the services that read a data asset and parse it: data tables, the config
// and dictionaries. Each kind has its own pair of event classes (and ids):
//   LoadDataTableSuccessEventArgs / LoadDataTableFailureEventArgs
//   LoadConfigSuccessEventArgs    / LoadConfigFailureEventArgs
//   LoadDictionarySuccessEventArgs / LoadDictionaryFailureEventArgs
// A failure's ErrorMessage names the file, and the line where a line is at fault.
#include <string>

#include "platform/framework/GameEventArgs.h"
#include "platform/framework/UserDataBase.h"

namespace Framework {

struct DataTableAssetKind {};
struct ConfigAssetKind {};
struct DictionaryAssetKind {};

template <class Kind>
class ReadDataSuccessEventArgs : public GameEventArgsOf<ReadDataSuccessEventArgs<Kind>> {
public:
    std::string AssetName;
    float Duration = 0;  // seconds of real time since the request
    UserDataPtr UserData;

    void Clear() override {
        AssetName.clear();
        Duration = 0;
        UserData.reset();
    }
};

template <class Kind>
class ReadDataFailureEventArgs : public GameEventArgsOf<ReadDataFailureEventArgs<Kind>> {
public:
    std::string AssetName;
    std::string ErrorMessage;
    UserDataPtr UserData;

    void Clear() override {
        AssetName.clear();
        ErrorMessage.clear();
        UserData.reset();
    }
};

using LoadDataTableSuccessEventArgs = ReadDataSuccessEventArgs<DataTableAssetKind>;
using LoadDataTableFailureEventArgs = ReadDataFailureEventArgs<DataTableAssetKind>;
using LoadConfigSuccessEventArgs = ReadDataSuccessEventArgs<ConfigAssetKind>;
using LoadConfigFailureEventArgs = ReadDataFailureEventArgs<ConfigAssetKind>;
using LoadDictionarySuccessEventArgs = ReadDataSuccessEventArgs<DictionaryAssetKind>;
using LoadDictionaryFailureEventArgs = ReadDataFailureEventArgs<DictionaryAssetKind>;

}  // namespace Framework
