#pragma once
// Reads and writes the SDK data cache file: the data folder + "/LocalFile/UserData/" + the game name +
// "CashData.txt" (the game name prefixes the file name), UTF-8 JSON without a byte-order mark.
//
// The stored file is loaded before the in-memory record is first used or saved, so a report that comes
// before the game run start works on the stored counters and never replaces them with an empty record.
// Saves are durable (temporary file, flush, rename, previous copy kept as "<file>.bak"). A file that does
// not hold a valid record is kept aside as "<file>.corrupt-N"; the backup is used if it is good,
// otherwise the game goes on with an empty record.
#include <string>
#include <string_view>

#include "sdk/CashData.h"

namespace RavSDK::CashData {

class CashDataUtility {
public:
    CashDataUtility() = delete;

    static constexpr std::string_view CashDataFileName = "CashData.txt";

    // The single in-memory record, for the whole run; the first use loads the stored file.
    static CashData& SDKCashData();

    // Replaces the record with the stored file's content; a missing file leaves the record as it is.
    static void ReadData();
    // Writes the whole record; false (logged) when the file could not be written, the previous copy then
    // still being in place.
    static bool SaveData();

    static std::string CashFilePath();

    // True for an existing file, false for a folder or nothing.
    static bool IsFileExists(const std::string& path);
    // The whole text, or "" when there is no such file. A leading byte-order mark is dropped. The
    // system's default encoding is UTF-8 here, so `isUTF8` changes nothing.
    static std::string ReadFileText(const std::string& path, bool isUTF8);
    // Prepares the folder, then saves the text durably, without a byte-order mark (the default encoding
    // is UTF-8 here as well, so `needUtf8` changes nothing).
    static bool SaveFile(const std::string& path, std::string_view content, bool needUtf8);

    // The folder steps of a save: a file standing where the folder of `path` should be is deleted, and a
    // missing folder is created with its parents. A bare file name needs no folder.
    static void CheckFileSavePath(const std::string& path);
    static void DelFile(const std::string& path);
    static void CheckDirection(const std::string& path);
};

}  // namespace RavSDK::CashData
