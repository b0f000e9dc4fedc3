#pragma once
// Facts about the running application: its data folder, focus, the device language and platform, and the
// load-time hooks that run once before the first scene loads.
#include <functional>
#include <string>

#include "platform/engine/SystemLanguage.h"

namespace Engine {

enum class RuntimePlatform { LinuxPlayer, Android, IPhonePlayer, Editor };

class Application {
public:
    static std::string persistentDataPath();  // the world's data folder
    static std::string dataPath();            // the asset folder
    static bool isFocused();
    static bool isPlaying() { return true; }
    static bool isEditor();
    static RuntimePlatform platform();
    static SystemLanguage systemLanguage();
    static std::string version();
    static bool isQuitting();
    static void Quit();
    static bool quitRequested();

    // What the host says about itself; the app sets these from the command line and the desktop.
    static void SetSystemLanguage(SystemLanguage language);
    static void SetPlatform(RuntimePlatform platform);
    static void SetEditor(bool editor);

    // A load the game cannot go on without has failed (a broken scene, a missing template, a bad table
    // row); `what` names the file and the object. Logged as an error; the first one is kept, and the app
    // ends a headless run with it, or shows it in the window, instead of waiting for a load that never
    // comes.
    static void FailLoad(const std::string& what);
    // The first failed load of this world; empty while there is none.
    static const std::string& loadFailure();

    // A hook that runs once per world, before the first scene loads, lowest order first.
    static void AddLoadHook(std::function<void()> hook, int order = 0);
};

// Registers a load-time hook from a static initialiser:  ENGINE_LOAD_HOOK(InitSdk) { ... }
#define ENGINE_LOAD_HOOK_ORDER(name, order)                                                         \
    static void name();                                                                             \
    static const bool name##_registered = (::Engine::Application::AddLoadHook(&name, order), true); \
    static void name()
#define ENGINE_LOAD_HOOK(name) ENGINE_LOAD_HOOK_ORDER(name, 0)

}  // namespace Engine
