/*
 * Builds the player and the warden out of rods and writes each as a model. Every pose comes from a
 * function of a few numbers, such as the stride's phase, and whatever these are it adds the same
 * rods in the same order, because WriteModel takes the skin and triangles from the first pose
 * alone. Both figures have their origin at the hips and their soles near FLOOR, and share AddLeg
 * and Fallen. PlayerModel and WardenModel then put the poses at their named frame indices.
 */
#include "samplegame/models/figures.h"

#include "samplegame/models/mesh.h"
#include "samplegame/vocabulary.h"

namespace {

constexpr float FLOOR = -STANDING_HEIGHT;
constexpr int RUN_POSES = 6;

// The engine gives these two ramps each player's own colours.
constexpr Paint SHIRT = {Ramp::Teal, 0.72f}, TROUSERS = {Ramp::Amber, 0.62f};

constexpr Paint STEEL = {Ramp::Slate, 0.82f}, IRON = {Ramp::Slate, 0.58f}, LEATHER = {Ramp::Timber, 0.7f};
constexpr Paint BRASS = {Ramp::Brass, 0.84f}, PATINA = {Ramp::Jade, 0.76f};
constexpr Paint GLOW = {Ramp::Spark, 0.7f};

// A leg on side 1 (left) or -1, at a phase of the stride in turns. A stride of 0 stands still.
void AddLeg(Mesh& mesh, float side, float phase, float stride, float girth, Paint thigh, Paint shin)
{
    const double angle = 2 * PI * phase;
    const float swing = side * stride * float(std::sin(angle));
    // The cosine is positive while this foot travels forward, so it is lifted then and stays down
    // on its way back. At phase 0 and a stride of 11 the left foot passes the middle 5.5 up while
    // the right one is on the floor; at phase 0.5 they have changed places.
    const float lift = 0.5f * stride * std::max(0.0f, side * float(std::cos(angle)));
    const float y = side * girth * 1.3f;
    const Vector3 knee = {1.5f + swing * 0.6f + lift, y, FLOOR + 14 + lift / 2}, ankle = {swing, y, FLOOR + 2 + lift};
    mesh.Rod({{0, y, 2}, girth}, {knee, girth * 0.8f}, thigh, 6);
    mesh.Rod({knee, girth * 0.9f}, {ankle, girth * 0.7f}, shin, 6);
    mesh.Rod({ankle - Vector3{girth, 0, 0}, girth * 0.85f}, {ankle + Vector3{girth * 2, 0, 0}, girth * 0.7f}, shin, 4,
             0.7f);
}

Mesh Fallen(Mesh mesh, float progress)
{
    // Squaring makes the fall gather speed: 22 degrees at half way, 88 at the end. The body turns
    // about a point on the floor, towards -x.
    mesh.TipBack({0, 0, FLOOR}, 88 * progress * progress);
    // Brings the body forward again and raises it, since whatever was behind the pivot has turned
    // to below the floor.
    mesh.Move(Vector3{24, 0, 5} * progress);
    return mesh;
}

Mesh Player(float phase, float stride)
{
    Mesh mesh;
    mesh.Lathe({{{0, 0, 3}, 5.5f}, {{0.5f, 0, 15}, 8}, {{0, 0, 20}, 5}}, SHIRT, 8, 0.65f);
    mesh.Rod({{0, 0, 0}, 6.5f}, {{0, 0, 4}, 6.2f}, LEATHER, 8, 0.7f);
    mesh.Rod({{-6.5f, 0, 7}, 4.5f}, {{-7, 0, 18}, 5}, IRON, 4, 0.5f);
    mesh.Lathe({{{0.5f, 0, 20}, 3}, {{0.5f, 0, 23}, 4.2f}, {{0.5f, 0, 27}, 4.2f}, {{0.5f, 0, 30}, 2}}, STEEL, 8);
    mesh.Rod({{2, 0, 25}, 3.3f}, {{5.2f, 0, 25}, 2.8f}, GLOW, 4, 0.4f);
    for (const float side : {1.0f, -1.0f}) {
        // Both hands lie at y = -3, beside the launcher at y = -4, with the left one 6 units
        // further along it.
        const Vector3 shoulder = {0, 9.5f * side, 17}, elbow = {3, 10 * side, 9}, hand = {11 + 3 * side, -3, 9};
        mesh.Rod({shoulder + Vector3{0, -side, 3.5f}, 2.2f}, {shoulder - Vector3{0, 0, 2}, 3.8f}, STEEL, 6);
        mesh.Rod({shoulder, 2.6f}, {elbow, 2.3f}, SHIRT, 6);
        mesh.Rod({elbow, 2.4f}, {hand, 1.8f}, LEATHER, 6);
        AddLeg(mesh, side, phase, stride, 3.2f, TROUSERS, LEATHER);
    }
    mesh.Rod({{3, -4, 12}, 2}, {{20, -4, 12}, 2}, IRON, 6);
    mesh.Rod({{20, -4, 12}, 2.2f}, {{24, -4, 12}, 2.9f}, BRASS, 6);
    return mesh;
}

// A walking boiler with hammers for hands, which `raise` swings from hanging (0) to overhead (1).
Mesh Warden(float phase, float stride, float raise)
{
    Mesh mesh;
    mesh.Lathe({{{0, 0, 0}, 6}, {{0, 0, 8}, 11}, {{1, 0, 21}, 13}, {{1, 0, 26}, 7}}, BRASS, 8, 0.8f);
    mesh.Rod({{0, 0, 6}, 11}, {{0, 0, 9}, 12}, IRON, 8, 0.8f);
    mesh.Rod({{8, 0, 15}, 5.5f}, {{11.5f, 0, 15}, 5}, IRON, 8);
    mesh.Rod({{11, 0, 15}, 3.8f}, {{12, 0, 15}, 3.4f}, GLOW, 8);
    mesh.Lathe({{{3, 0, 25}, 5}, {{3, 0, 31}, 5}, {{3, 0, 35}, 1.5f}}, PATINA, 6);
    mesh.Rod({{5, 0, 29}, 3.6f}, {{9, 0, 29}, 3}, GLOW, 4, 0.3f);
    for (const float side : {1.0f, -1.0f}) {
        // In radians from hanging straight down: 0.25 at rest, 2.55 overhead. Each arm swings
        // against the leg on its own side, by up to 0.5 at a stride of 10.
        const double angle = 0.25 + 2.3 * raise - 0.05 * side * stride * std::sin(2 * PI * phase);
        const auto arm = [](double turn) { return Vector3{float(std::sin(turn)), 0, float(-std::cos(turn))}; };
        const Vector3 shoulder = {0, 16 * side, 20}, elbow = shoulder + arm(angle - 0.3) * 11;
        const Vector3 forearm = arm(angle + 0.4);
        mesh.Rod({{0, 11 * side, 21}, 6}, {{0, 20 * side, 20}, 4}, PATINA, 6);
        mesh.Rod({shoulder, 2.4f}, {elbow, 2.4f}, IRON, 6);
        mesh.Rod({elbow, 2.8f}, {elbow + forearm * 9, 3.6f}, BRASS, 6);
        mesh.Rod({elbow + forearm * 9, 4.6f}, {elbow + forearm * 16, 4.6f}, STEEL);
        mesh.Rod({{-9, 5 * side, 16}, 2}, {{-10, 5 * side, 34}, 2.4f}, IRON, 6);
        AddLeg(mesh, side, phase, stride, 4.2f, IRON, PATINA);
    }
    return mesh;
}

} // namespace

gamedata::Bytes PlayerModel()
{
    // PLAYER_LIES has to be the highest index in use, as it sets the size.
    std::vector<std::vector<Mesh>> frames(PLAYER_LIES + 1);
    frames[PLAYER_STANDS] = {Player(0, 0)};
    // The whole run is one frame with six poses. A seventh would equal the first, so the cycle
    // closes.
    for (int i = 0; i < RUN_POSES; ++i)
        frames[PLAYER_RUNS].push_back(Player(float(i) / RUN_POSES, 11));
    frames[PLAYER_LIES] = {Fallen(Player(0, 0), 1)};
    return WriteModel(frames);
}

gamedata::Bytes WardenModel()
{
    constexpr float SWING[WARDEN_CYCLE] = {0.35f, 0.75f, 1, 0.4f, 0.2f, 0.1f};

    std::vector<std::vector<Mesh>> frames(WARDEN_FRAMES);
    frames[WARDEN_STANDS] = {Warden(0, 0, 0)};
    // Unlike the player's run, each step here is a frame of its own. The fall starts at i + 1
    // because progress 0 would only repeat the standing pose, and so its last frame lies flat.
    for (int i = 0; i < WARDEN_CYCLE; ++i) {
        frames[WARDEN_WALKS + i] = {Warden(float(i) / WARDEN_CYCLE, 10, 0)};
        frames[WARDEN_STRIKES + i] = {Warden(0, 0, SWING[i])};
        frames[WARDEN_FALLS + i] = {Fallen(Warden(0, 0, 0), float(i + 1) / WARDEN_CYCLE)};
    }
    return WriteModel(frames);
}
