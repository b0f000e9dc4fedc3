#include "platform/engine/render/MeshLibrary.h"

#include <memory>

namespace Engine {

namespace {

struct Entry {
    std::string name;
    MeshLibrary::Builder build;
    std::unique_ptr<Mesh> mesh;  // built on first use
};

// Registration runs from static initialisers of several files: the table is made on first use.
std::vector<Entry>& Entries() {
    static std::vector<Entry> entries;
    return entries;
}

Entry* FindEntry(std::string_view name) {
    for (Entry& e : Entries())
        if (e.name == name) return &e;
    return nullptr;
}

}  // namespace

bool MeshLibrary::Register(std::string name, Builder build) {
    if (FindEntry(name) || !build) return false;
    Entries().push_back({std::move(name), std::move(build), nullptr});
    return true;
}

const Mesh* MeshLibrary::Find(std::string_view name) {
    Entry* e = FindEntry(name);
    if (!e) return nullptr;
    if (!e->mesh) e->mesh = std::make_unique<Mesh>(e->build());
    return e->mesh.get();
}

std::vector<std::string> MeshLibrary::Names() {
    std::vector<std::string> names;
    for (const Entry& e : Entries()) names.push_back(e.name);
    return names;
}

}  // namespace Engine
