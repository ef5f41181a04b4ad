/*
 * Keeps beams in a fixed table and draws them as rows of temporary entities. CL_ParseBeam fills a
 * slot from a server message, and CL_UpdateTEnts rebuilds the entities from the live beams in each
 * call, starting again from none. Nothing removes an expired beam: it is skipped by its end time
 * until its slot is used again.
 */
#include "client/beams.h"

#include "client/client.h"
#include "client/messages.h"
#include "foundation/console.h"
#include "foundation/random.h"
#include "models/model.h"

#include <algorithm>

namespace {

// In seconds. A beam that no message renews within this time disappears.
constexpr double BEAM_LIFETIME = 0.2;
constexpr float SEGMENT_LENGTH = 30;

struct Beam {
    int entity; // the owner
    Model* model;
    float endtime;
    Vector3 start;
    Vector3 end;

    // The model is tested too, because a cleared slot has an end time of 0 and would count as
    // alive at time 0.
    bool Alive() const { return model && endtime >= cl.time; }
};

Beam cl_beams[MAX_BEAMS];
Entity cl_temp_entities[MAX_TEMP_ENTITIES];
int num_temp_entities;

// The owner's slot comes first, even when its beam has expired, so a new beam replaces the old
// one. Otherwise the first dead slot is taken; null means that all are alive.
Beam* ChooseBeam(int owner)
{
    Beam* beam = std::ranges::find(cl_beams, owner, &Beam::entity);
    if (beam == std::end(cl_beams))
        beam = std::ranges::find_if_not(cl_beams, &Beam::Alive);
    return beam != std::end(cl_beams) ? beam : nullptr;
}

// Zeroed and listed for drawing; null when either table is full.
Entity* CL_NewTempEntity()
{
    // The count rises only after the entity is listed, so a refused slot is tried again next time.
    if (num_temp_entities == MAX_TEMP_ENTITIES || !CL_AddVisibleEntity(cl_temp_entities[num_temp_entities]))
        return nullptr;
    return &(cl_temp_entities[num_temp_entities++] = {});
}

// 0..359
float WholeDegrees(double y, double x)
{
    // The fraction is dropped before the wrap: -90 becomes 270, while -0.5 becomes 0.
    const int degrees = FloatToInt(std::atan2(y, x) * 180 / PI);
    return float(degrees < 0 ? degrees + 360 : degrees);
}

Vector3 AnglesAlong(const Vector3& line)
{
    // A vertical line has no yaw. A line of no length also ends here, but LaySegments then lays
    // nothing.
    if (line.x == 0 && line.y == 0)
        return {line.z > 0 ? 90.0f : 270.0f, 0, 0};
    return {WholeDegrees(line.z, std::hypot(line.x, line.y)), WholeDegrees(line.y, line.x), 0};
}

void LaySegments(const Beam& beam, RandomGenerator& random)
{
    Vector3 direction = beam.end - beam.start;
    const Vector3 angles = AnglesAlong(direction);
    const float length = VectorNormalize(direction);

    // A beam of 100 units gets segments at 0, 30, 60 and 90.
    for (float distance = 0; distance < length; distance += SEGMENT_LENGTH) {
        Entity* segment = CL_NewTempEntity();
        if (!segment)
            return;
        segment->model = beam.model;
        segment->origin = beam.start + direction * distance;
        segment->angles = angles;
        segment->angles[ROLL] = float(random.Next() % 360);
    }
}

} // namespace

void CL_ClearBeams()
{
    std::ranges::fill(cl_beams, Beam{});
}

void CL_ParseBeam(const char* model_name)
{
    CL_RequireWorld("beam");
    const int owner = MSG_ReadShort();
    const Vector3 start = MSG_ReadPosition();
    const Vector3 end = MSG_ReadPosition();
    CL_CheckRead();

    Model* model = Mod_ForName(model_name, true);
    if (Beam* beam = ChooseBeam(owner))
        *beam = {owner, model, float(cl.time + BEAM_LIFETIME), start, end};
    else
        Con_Printf("beam list overflow!\n");
}

void CL_UpdateTEnts()
{
    num_temp_entities = 0;

    // Seeded by the time, so that a beam stands still while the game does.
    RandomGenerator random(uint32_t(FloatToInt(cl.time * 1000)));
    for (Beam& beam : cl_beams) {
        if (!beam.Alive())
            continue;
        // The player's own beam starts from where the view entity is now, not from where the
        // message put it.
        if (beam.entity == cl.viewentity)
            beam.start = CL_ViewEntity().origin;
        LaySegments(beam, random);
    }
}
