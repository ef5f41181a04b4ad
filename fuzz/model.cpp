// An alias model or a sprite: loaded as the player's, recoloured, animated and drawn.

#include "models/model.h"
#include "gamedata/alias_model.h"
#include "gamedata/sprite.h"
#include "harness/broadcasts.h"
#include "harness/game.h"
#include "support/engine.h"

namespace fuzz {
namespace {

// Signon() lists this name as PLAYER, so the demo shows whatever is installed here. A sprite may
// use it too, since the loader goes by the contents.
constexpr const char* NAME = "progs/player.mdl";

void Run(Input input)
{
    // Built once, because only the model changes from input to input.
    static const Bytes demo = DemoOf({Parade(1.1f, PLAYER, 0, 0), Parade(1.2f, PLAYER, 1, 1),
                                      Parade(1.3f, PLAYER, 2, 2), Parade(1.4f, PLAYER, 1, 0)});
    Install(NAME, input);
    // The engine keeps models by name, and without this it could go on using the one from an
    // earlier input.
    Mod_FindName(NAME).needload = true;
    support::Run("r_shadows 1");
    WatchDemo(demo);
}

Seeds Models()
{
    const gamedata::Image glowing = gamedata::Checkerboard(8, 8, 2, 20, 250);

    gamedata::AliasModel grouped = gamedata::BoxModel({{-8, -8, -8}, {8, 8, 8}}, 100, 2);
    grouped.skins.push_back({glowing, glowing});
    // A second pose makes this frame a group, just as the second image does for the skin above.
    grouped.frames[1].poses.push_back(grouped.frames[0].poses[0]);
    grouped.vertices[0].on_seam = true;
    grouped.triangles[0].faces_front = false;
    grouped.flags = MF_ROCKET | MF_ROTATE;

    const gamedata::Sprite turning = {{{{glowing}}, {{glowing, glowing}}}, gamedata::Sprite::TURNS_WITH_ENTITY, true};
    return {{WriteAliasModel(gamedata::BoxModel()), WriteAliasModel(grouped), GameFile("progs/bolt.mdl"),
             WriteSprite(gamedata::SpriteOf({glowing})), WriteSprite(turning)}};
}

} // namespace

const Target TARGET = {StartClient, Models, Run, ResetGame};

} // namespace fuzz
