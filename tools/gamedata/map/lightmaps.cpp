/*
 * Works out the brightness of each sample of a face by tracing rays through the world's tree.
 * LightFace turns away faces that get no lightmap and hands the others to a FaceLighter. Its
 * constructor picks the lamps in reach, and Run adds up ambient light, sun and lamps, separately
 * for each light style. The starting points come from PointAt, which pulls samples beyond the face
 * back from walls, and Quantize finally turns the sums into bytes.
 */
#include "gamedata/map/lightmaps.h"

#include <cmath>
#include <stdexcept>

namespace gamedata {
namespace {

constexpr float SAMPLE_STEP = 16;
constexpr float LIFT = 0.5f; // keeps rays from starting inside the face or the walls around it
constexpr float SUN_DISTANCE = 4096;

// Light that only grazes a face still gives it this share, in place of the bounces that nobody works out.
constexpr float GRAZING_SHARE = 0.35f;

// Each sample averages these spots around it, which softens the edges of shadows.
constexpr float SPOTS[][2] = {{-6, -2}, {2, -6}, {6, 2}, {-2, 6}};

// The directions in which a sample feels for near walls: along s, along t and off the face.
constexpr float FEELERS[][3] = {{0.9f, 0, 0.4f},    {-0.9f, 0, 0.4f},    {0, 0.9f, 0.4f},     {0, -0.9f, 0.4f},
                                {0.5f, 0.5f, 0.7f}, {-0.5f, 0.5f, 0.7f}, {0.5f, -0.5f, 0.7f}, {-0.5f, -0.5f, 0.7f}};

// Keeps references to its arguments, so it must not outlive them; LightFace uses it as a
// temporary.
class FaceLighter {
public:
    FaceLighter(const Face& face, const Vector3& origin, const BoxTree& world, const Lighting& lighting)
        : face(face), origin(origin), world(world), lighting(lighting), normal(face.Normal())
    {
        surface = face.rectangle.Moved(origin + normal * LIFT);
        for (const TextureAxis& coordinate : face.mapping) {
            // The two texture axes span the face, so this shrinks it by half a unit on each side
            // and leaves its height alone.
            surface.mins[coordinate.axis] += LIFT;
            surface.maxs[coordinate.axis] -= LIFT;
        }
        for (const Light& light : lighting.lights) {
            const Vector3 towards = light.origin - surface.Nearest(light.origin);
            // A lamp behind the face or out of reach of its nearest point can't light any of it.
            // The face is flat, so one test of the side holds for all its spots.
            if (DotProduct(towards, normal) > 0 && VectorLength(towards) < light.radius)
                lights.push_back(light);
        }
    }

    Lightmaps Run() const
    {
        const std::vector<float> columns = SampleLines(face.mapping[0]), rows = SampleLines(face.mapping[1]);
        const std::size_t count = columns.size() * rows.size();

        // Style 0 is present even without lamps, because ambient light and sun go there. Lamps of
        // one style share one list.
        std::map<int, std::vector<float>> levels = {{0, std::vector<float>(count)}};
        for (const Light& light : lights)
            levels[light.style].resize(count);

        for (std::size_t i = 0; i < count; ++i) {
            // Samples run along s first, then on to the next t.
            const float s = columns[i % columns.size()], t = rows[i / columns.size()];
            levels[0][i] += lighting.ambient * Openness(PointAt(s, t));
            for (const auto& offset : SPOTS) {
                const Vector3 spot = PointAt(s + offset[0], t + offset[1]);
                levels[0][i] += Sunlight(spot) / std::size(SPOTS);
                for (const Light& light : lights)
                    levels[light.style][i] += Lamplight(spot, light) / std::size(SPOTS);
            }
        }
        return Quantize(levels);
    }

private:
    std::vector<float> SampleLines(const TextureAxis& coordinate) const
    {
        // Rounds outwards to whole steps, so that the samples enclose the face: one from 8 to 40
        // gets lines at 0, 16, 32 and 48. A reversed axis swaps the ends, hence the min and max.
        const float a = coordinate.Of(face.rectangle.mins), b = coordinate.Of(face.rectangle.maxs);
        const int first = int(std::floor(std::min(a, b) / SAMPLE_STEP));
        const int last = int(std::ceil(std::max(a, b) / SAMPLE_STEP));
        std::vector<float> lines;
        for (int line = first; line <= last; ++line)
            lines.push_back(float(line) * SAMPLE_STEP);
        return lines;
    }

    // Samples reach beyond the face. They stay there if they can, so that neighbouring faces agree along their edge,
    // but never pass into a wall or through one.
    Vector3 PointAt(float s, float t) const
    {
        // Only the coordinate along the normal is kept from here; the next two lines replace the
        // others.
        Vector3 point = surface.mins;
        point[face.mapping[0].axis] = face.mapping[0].WorldAt(s) + origin[face.mapping[0].axis];
        point[face.mapping[1].axis] = face.mapping[1].WorldAt(t) + origin[face.mapping[1].axis];

        const Vector3 on_face = surface.Nearest(point);
        const float away = VectorLength(point - on_face);
        if (away == 0)
            return point;
        const Vector3 direction = (point - on_face) * (1 / away);
        // The ray goes half a unit farther than needed, and the result steps back by as much. With
        // a sample 8 units off the face and a wall at 4, the free length is 4 and the point lands
        // at 3.5; without the wall it is 8.5 and the point stays at 8.
        const float free = world.Trace(on_face, point + direction * LIFT).fraction * (away + LIFT);
        return on_face + direction * std::max(free - LIFT, 0.0f);
    }

    float Openness(const Vector3& point) const
    {
        if (lighting.occlusion_reach == 0)
            return 1;
        float sum = 0;
        for (const auto& feeler : FEELERS) {
            Vector3 direction = normal * feeler[2];
            // The signs of the mapping can be ignored, since the feelers are symmetric in s and t.
            direction[face.mapping[0].axis] = feeler[0];
            direction[face.mapping[1].axis] = feeler[1];
            const BoxTree::Hit hit = world.Trace(point, point + direction * lighting.occlusion_reach);
            // Sky counts as open. A feeler that meets a solid wall halfway adds 0.5.
            sum += hit.contents == Contents::Solid ? hit.fraction : 1;
        }
        const float mean = sum / std::size(FEELERS);
        // Squaring deepens the corners: a mean of 0.5 leaves a quarter of the ambient light.
        return mean * mean;
    }

    float Incidence(const Vector3& towards) const
    {
        // Light from straight ahead counts in full, and at 60 degrees 0.35 + 0.65 * 0.5 = 0.675.
        // The direction need not have unit length.
        return GRAZING_SHARE + (1 - GRAZING_SHARE) * DotProduct(towards, normal) / VectorLength(towards);
    }

    float Sunlight(const Vector3& point) const
    {
        if (lighting.sun == 0 || DotProduct(lighting.towards_sun, normal) <= 0)
            return 0;
        // The sun shines only through sky: a ray that ends without meeting any leaves the spot
        // dark.
        const bool sunny = world.Trace(point, point + lighting.towards_sun * SUN_DISTANCE).contents == Contents::Sky;
        return sunny ? lighting.sun * Incidence(lighting.towards_sun) : 0;
    }

    float Lamplight(const Vector3& point, const Light& light) const
    {
        const Vector3 towards = light.origin - point;
        // The squared falloff reaches 0 at the radius. At half of it, a lamp of level 200 that
        // faces the spot directly gives 50.
        const float nearness = 1 - VectorLength(towards) / light.radius;
        if (nearness <= 0 || IsOpaque(world.Trace(point, light.origin).contents))
            return 0;
        return light.level * nearness * nearness * Incidence(towards);
    }

    static Lightmaps Quantize(const std::map<int, std::vector<float>>& levels)
    {
        Lightmaps maps;
        for (const auto& [style, samples] : levels) {
            // A style whose samples all stay below 1 is dropped, as it would use up one of the few
            // places a face has. Style 0 is kept even when dark.
            if (style != 0 && *std::max_element(samples.begin(), samples.end()) < 1)
                continue;
            for (const float level : samples)
                maps[style].push_back(std::uint8_t(std::clamp(level + 0.5f, 0.0f, 255.0f)));
        }
        return maps;
    }

    const Face& face;
    const Vector3& origin;
    const BoxTree& world;
    const Lighting& lighting;
    const Vector3 normal;
    Box surface{};             // where rays may start
    std::vector<Light> lights; // those in reach
};

} // namespace

Lightmaps LightFace(const Face& face, const Vector3& origin, const BoxTree& world, const Lighting& lighting)
{
    if (!face.HasLightmap() || (lighting.ambient == 0 && lighting.sun == 0 && lighting.lights.empty()))
        return {};

    Lightmaps maps = FaceLighter(face, origin, world, lighting).Run();
    // MapFile::AddFace fills up the unused places and relies on this limit for the subtraction.
    if (maps.size() > MAX_FACE_STYLES)
        throw std::length_error("too many light styles at " + ToText(face.rectangle.mins));
    return maps;
}

} // namespace gamedata
