#pragma once
// What a sanitizer build of `hole` needs besides its built-in settings (app/SanitizerDefaults.cpp.in).
class SanitizerSupport {
public:
    // Keeps every shared library loaded so far resident until the process ends. The GL driver unloads
    // its modules when the window closes, before LeakSanitizer reports at exit; without them the
    // report cannot name the module an allocation came from, and its suppressions match nothing.
    // Does nothing in other builds.
    static void KeepLibrariesLoaded();
};
