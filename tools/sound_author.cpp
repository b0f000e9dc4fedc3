// Synthesises the clips that the sound tables name into assets/GameMain/{Sounds,UI/UISounds,Music}/.
//   sound_author [--check] [REPO]
// With --check nothing is written: the exit status is 1 when a file is missing or differs from its
// recipe, a row names a clip that no recipe makes, or a sound file is named by no row.
#include <cstdio>
#include <filesystem>
#include <string>

#include "tools/SoundAuthor.h"

namespace fs = std::filesystem;

int main(int argc, char** argv) {
    bool check = false;
    fs::path repo = HOLE_SOURCE_DIR;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--check")
            check = true;
        else
            repo = a;
    }
    std::vector<fs::path> written;
    const auto problems = check ? Tools::SoundAuthor::Check(repo) : Tools::SoundAuthor::Write(repo, written);
    for (auto& f : written) std::printf("%s\n", f.c_str());
    for (auto& p : problems) std::fprintf(stderr, "%s\n", p.c_str());
    if (check && !problems.empty()) std::fprintf(stderr, "run build/<preset>/sound_author to remake them\n");
    return problems.empty() ? 0 : 1;
}
