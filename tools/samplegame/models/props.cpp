// Weapons, pickups and effects.
#include "gamedata/sprite.h"
#include "models/model.h"
#include "samplegame/contents.h"
#include "samplegame/models/figures.h"
#include "samplegame/models/mesh.h"
#include "samplegame/noise.h"
#include "samplegame/vocabulary.h"

using gamedata::Bytes;

namespace {

constexpr Paint STEEL = {Ramp::Slate, 0.8f}, GUNMETAL = {Ramp::Slate, 0.42f}, BRASS = {Ramp::Brass, 0.7f};
constexpr Paint WOOD = {Ramp::Timber, 0.75f}, ENAMEL = {Ramp::Teal, 0.5f}, RED = {Ramp::Crimson, 0.6f};
constexpr Paint CHARGE = {Ramp::Spark, 0.75f}, FIRE = {Ramp::Fire, 0.55f}, WHITE_HEAT = {Ramp::Fire, 0.9f};

// The engine repeats a beam's model at this distance.
constexpr float BEAM_SEGMENT = 30;

// For things that point the way a model faces, along +x.
Joint OnAxis(float x, float radius)
{
    return {{x, 0, 0}, radius};
}

Joint AtHeight(float z, float radius)
{
    return {{0, 0, z}, radius};
}

Mesh Launcher()
{
    Mesh mesh;
    mesh.Rod(OnAxis(-12, 2.2f), OnAxis(10, 2), GUNMETAL, 8);
    mesh.Rod(OnAxis(-6, 2.6f), OnAxis(2, 2.6f), ENAMEL, 8);
    // Starts inside the barrel, which ends at 10, so that no gap shows between them.
    mesh.Lathe({OnAxis(9, 2.3f), OnAxis(11, 2.4f), OnAxis(14, 3.2f)}, BRASS, 8);
    for (const float x : {-7.0f, 2.0f})
        mesh.Rod(OnAxis(x, 2.9f), OnAxis(x + 1, 2.9f), BRASS, 8);
    mesh.Rod({{-5, 0, 2.9f}, 0.5f}, {{8, 0, 2.4f}, 0.4f}, STEEL);
    mesh.Rod({{8, 0, 2}, 0.35f}, {{8, 0, 4}, 0.2f}, RED);
    mesh.Rod({{-2, 0, -2}, 1.2f}, {{-4, 0, -8}, 1.2f}, WOOD, 6);
    return mesh;
}

Mesh ArcGun()
{
    Mesh mesh;
    mesh.Lathe({OnAxis(-12, 1.8f), OnAxis(-8, 2.6f), OnAxis(-2, 2.6f)}, GUNMETAL, 6);
    mesh.Rod(OnAxis(-2, 1.3f), OnAxis(13, 0.7f), CHARGE, 6);
    // The rings shrink towards the muzzle, with radii of 2.7, 2.4 and 2.1.
    for (const float x : {-1.0f, 2.0f, 5.0f})
        mesh.Rod(OnAxis(x, 2.6f - x / 10), OnAxis(x + 1, 2.6f - x / 10), BRASS, 8);
    // The two prongs bulge out to 3.6 at the side and close in again to 1.4 at the tip.
    for (const float side : {1.0f, -1.0f})
        mesh.Lathe({{{-4, 2.4f * side, 0}, 0.7f}, {{9, 3.6f * side, 0}, 0.6f}, {{15, 1.4f * side, 0}, 0.2f}}, STEEL, 4);
    mesh.Rod({{-6, 0, -2}, 1.2f}, {{-8, 0, -8}, 1.2f}, WOOD, 6);
    return mesh;
}

// The model's origin is the player's eye.
Bytes HeldWeapon(Mesh ready)
{
    // 22 ahead of the eye, 8 to its right and 14 below it.
    ready.Move({22, -8, -14});
    Mesh recoiling = ready;
    // The weapon lies ahead of this pivot, so tipping back lifts the muzzle. The launcher's, 26
    // units in front of it, rises by about 1.8. The copy is made after the first move, so the
    // pivot is measured from the eye too.
    recoiling.TipBack({10, 0, -14}, 4);
    recoiling.Move({-2.5f, 0, 0});
    return WriteModel({{ready}, {recoiling}});
}

Mesh Rocket()
{
    Mesh mesh;
    mesh.Rod(OnAxis(-7, 1.8f), OnAxis(4, 2), STEEL, 6);
    mesh.Rod(OnAxis(4, 2.2f), OnAxis(10, 0.2f), RED, 6);
    // A depth of 0.1 flattens this rod into a pair of fins, 9 across at the tail and less than 1
    // thick.
    mesh.Rod(OnAxis(-8, 4.5f), OnAxis(-3, 1.5f), BRASS, 4, 0.1f);
    mesh.Rod(OnAxis(-10, 0.6f), OnAxis(-7, 1.4f), WHITE_HEAT, 6);
    return mesh;
}

Mesh RocketRack()
{
    Mesh mesh;
    // The rod is upright, so its full width runs along y and the depth of 0.45 narrows it along x.
    // The outer rockets reach 8.2 to the side and fit within its 10.
    mesh.Rod(AtHeight(-12, 10), AtHeight(-3, 10), WOOD, 4, 0.45f);
    for (const float y : {-6.0f, 0.0f, 6.0f}) {
        mesh.Rod({{0, y, -3}, 2.2f}, {{0, y, 6}, 2.2f}, STEEL, 6);
        mesh.Rod({{0, y, 6}, 2.4f}, {{0, y, 12}, 0.2f}, RED, 6);
    }
    return mesh;
}

Mesh Medkit()
{
    Mesh mesh;
    // Signal has just four colours. With worn edge and noise the brightness stays between about
    // 0.53 and 0.79, which all rounds to the same step, so this paint comes out as one even green.
    mesh.Lathe({AtHeight(-10, 4), AtHeight(-6, 7.5f), AtHeight(0, 7.5f), AtHeight(5, 2.5f)}, {Ramp::Signal, 0.6f}, 8);
    mesh.Rod(AtHeight(-4, 8), AtHeight(-2, 8), BRASS, 8);
    mesh.Rod(AtHeight(5, 2.5f), AtHeight(10, 3.2f), BRASS, 8);
    return mesh;
}

Mesh Armor()
{
    Mesh mesh;
    mesh.Lathe({AtHeight(-10, 8), AtHeight(-5, 7), AtHeight(7, 10), AtHeight(12, 5)}, {Ramp::Jade, 0.75f}, 8, 0.65f);
    // Wider than the breastplate at this height, so the belt stands out from it.
    mesh.Rod(AtHeight(-7, 8), AtHeight(-4, 8), BRASS, 8, 0.7f);
    for (const float side : {1.0f, -1.0f})
        mesh.Rod({{0, 9 * side, 13}, 2.5f}, {{0, 12 * side, 6}, 5}, BRASS, 6);
    return mesh;
}

Bytes Flame()
{
    constexpr int POSES = 5, TONGUES = 4;
    std::vector<Mesh> poses(POSES);
    for (int pose = 0; pose < POSES; ++pose) {
        // Speckle depends on nothing but its arguments, so each build gives the same flame. A tip
        // strays up to 2.5 sideways and 3.5 up or down.
        const auto tip = [&](int tongue, float height) {
            return Vector3{5 * Speckle(pose, tongue), 5 * Speckle(pose, tongue, 1),
                           height + 7 * Speckle(pose, tongue, 2)};
        };
        // The core uses TONGUES as its number, one past the last tongue, and so gets a tip unlike
        // theirs.
        poses[pose].Lathe({AtHeight(0, 2.5f), AtHeight(6, 4.2f), {tip(TONGUES, 23), 0.1f}}, WHITE_HEAT, 5);
        for (int tongue = 0; tongue < TONGUES; ++tongue) {
            // The two bits of the number pick one of four corners. Roots stay put from pose to
            // pose while the tips jump about.
            const Vector3 root = {tongue % 2 ? 3.0f : -3.0f, tongue / 2 ? 3.0f : -3.0f, 0};
            poses[pose].Rod({root, 2.6f}, {root + tip(tongue, 13), 0.1f}, FIRE, 3);
        }
    }
    return WriteModel({poses});
}

Bytes Bolt(Paint paint, float jaggedness)
{
    const float third = BEAM_SEGMENT / 3;
    Mesh mesh;
    // Both ends are on the axis, so that repeated segments join up. Between them the bolt bends
    // aside at 10 and 20; a jaggedness of 0 makes it a straight beam.
    mesh.Lathe({OnAxis(0, 0.3f),
                {{third, jaggedness, 0}, 0.5f},
                {{2 * third, -jaggedness, jaggedness}, 0.5f},
                OnAxis(BEAM_SEGMENT, 0.3f)},
               paint, 3);
    return WriteModel({{mesh}});
}

// A fireball that swells, cools and burns away.
Bytes Blast()
{
    constexpr int SIZE = 96;
    std::vector<gamedata::Image> pictures;
    for (int frame = 0; frame < BLAST_FRAMES; ++frame) {
        // Age runs from 0 in the first picture to 1 in the last, which takes at least two of them.
        // The square root makes the ball swell fast at first, from a radius of 20 to 40.
        const float age = float(frame) / (BLAST_FRAMES - 1), radius = 20 + 20 * std::sqrt(age);
        pictures.push_back(gamedata::Image::Paint(SIZE, SIZE, [&](int x, int y) {
            // The seed is the same in every picture, so the billows stay in place and the holes
            // grow where they began.
            const float billow = Clouds(x, y, 16, SIZE, 9);
            const float depth = 1 - std::hypot(float(x) - SIZE / 2.0f, float(y) - SIZE / 2.0f) / radius + 0.5f * billow;
            // The first test cuts a ragged rim. The second takes nothing at age 0, where the limit
            // is -0.5, but by age 1 removes all billows below 0.1.
            const bool gone = depth < 0 || billow < 0.6f * age - 0.5f;
            return gone ? gamedata::TRANSPARENT_INDEX : Tone(Ramp::Fire, 0.45f + depth + billow - 0.7f * age);
        }));
    }
    return gamedata::WriteSprite(gamedata::SpriteOf(pictures));
}

} // namespace

void AddModels(gamedata::Pack& pack)
{
    pack.Add("progs/player.mdl", PlayerModel());
    pack.Add("progs/warden.mdl", WardenModel());
    pack.Add("progs/held_launcher.mdl", HeldWeapon(Launcher()));
    pack.Add("progs/held_arc_gun.mdl", HeldWeapon(ArcGun()));
    pack.Add("progs/rocket.mdl", WriteModel({{Rocket()}}, MF_ROCKET));
    pack.Add("progs/blast.spr", Blast());

    // ArcGun serves twice: here it keeps its own origin, while the held one is moved to suit the
    // eye.
    pack.Add("progs/arc_gun.mdl", WriteModel({{ArcGun()}}, MF_ROTATE));
    pack.Add("progs/rockets.mdl", WriteModel({{RocketRack()}}, MF_ROTATE));
    pack.Add("progs/medkit.mdl", WriteModel({{Medkit()}}, MF_ROTATE));
    pack.Add("progs/armor.mdl", WriteModel({{Armor()}}, MF_ROTATE));

    // The engine knows these by name.
    pack.Add("progs/flame.mdl", Flame());
    pack.Add("progs/bolt.mdl", Bolt({Ramp::Violet, 0.85f}, 3));
    pack.Add("progs/bolt2.mdl", Bolt(CHARGE, 2.5f));
    pack.Add("progs/bolt3.mdl", Bolt(WHITE_HEAT, 4));
    pack.Add("progs/beam.mdl", Bolt(STEEL, 0));
}
