#pragma once
// The game's own shapes, registered in the engine's mesh library under the names its assets use.
// Sizes are in metres, centred on the origin:
//   Coin diameter 1, 0.1 thick, flat on x and z; Ingot 1 x 0.3 x 0.5; Gem a cut stone of diameter 1,
//   table up; Pearl diameter 1; Crystal a cluster of three shards about 1 high; BanknoteBundle
//   0.9 x 0.18 x 0.42 with a paper band as its second submesh; Arrow 1 long on z, pointing +z, 0.1
//   thick, lying on y = 0; HalfDisc the x <= 0 half of a disc of diameter 1, 0.06 thick, on y = 0.
namespace KivGF {

class GameMeshes {
public:
    static const bool Registered;  // true once every shape is in the library (at static initialisation)
};

}  // namespace KivGF
