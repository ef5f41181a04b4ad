/*
 * Keeps one colour shift for each cause in cl.cshifts and mixes them into the single tint v_blend,
 * which V_UpdateGammaRamp can work into the hardware ramp together with gamma and contrast.
 * V_UpdatePalette follows the items and fades the flashes; with hardware gamma allowed V_CalcBlend
 * calls it itself. V_CalcBlend must precede V_UpdateGammaRamp in a frame for the ramp to show the
 * current tint.
 */
#include "client/view_color.h"

#include "client/client.h"
#include "foundation/command.h"
#include "foundation/text.h"
#include "host/host.h"
#include "models/brush.h"
#include "platform/gamma.h"
#include "platform/palette.h"
#include "render/variables.h"

#include <algorithm>
#include <array>

float v_blend[4];
std::uint8_t gammatable[256];
std::uint16_t v_gammaramp[3][256];

Cvar gl_hwblend{"gl_hwblend", "0"};
Cvar v_gamma{.name = "gamma", .string = "0.7", .archive = true};
Cvar v_contrast{.name = "contrast", .string = "1", .archive = true};
Cvar hv_suitblend{.name = "hv_suitblend", .string = "0.3", .archive = true};

namespace {

Cvar gl_cshiftpercent{"gl_cshiftpercent", "100"};
Cvar hv_waterblend{.name = "hv_waterblend", .string = "0", .archive = true};
Cvar hv_quadblend{.name = "hv_quadblend", .string = "0.3", .archive = true};
Cvar hv_pentblend{.name = "hv_pentblend", .string = "0.3", .archive = true};
Cvar hv_ringblend{.name = "hv_ringblend", .string = "0", .archive = true};

constexpr int ALPHA = 3;
// A shift's percent covers the view fully at 255, not at 100: with gl_cshiftpercent at 100, 150
// weighs 150 / 255, about 0.59.
constexpr int MAX_DAMAGE_PERCENT = 150;
// The strongest damage flash is gone after one second, and a bonus flash of 50 after half a
// second.
constexpr double DAMAGE_FADE_RATE = 150; // points a second
constexpr double BONUS_FADE_RATE = 100;

// Not constant: v_cshift overwrites it. It also stands for solid contents.
Cshift cshift_empty = {{130, 80, 50}, 0};
constexpr Cshift cshift_water = {{130, 80, 50}, 128};
constexpr Cshift cshift_slime = {{0, 25, 5}, 150};
constexpr Cshift cshift_lava = {{255, 80, 0}, 150};
constexpr Cshift cshift_bonus = {{215, 186, 69}, 50};

// In order of precedence; the variable scales the strength.
constexpr struct {
    // A bit of cl.items. The first row that matches wins, so a player with both IT_QUAD and
    // IT_INVULNERABILITY sees only the blue.
    int item;
    Cshift shift;
    // A pointer, so that a change of the variable shows in the next frame. At 0.5, a strength of
    // 30 becomes 15.
    const Cvar* scale;
} POWERUP_SHIFTS[] = {
    {IT_QUAD, {{0, 0, 255}, 30}, &hv_quadblend},
    {IT_SUIT, {{0, 255, 0}, 20}, &hv_suitblend},
    {IT_INVISIBILITY, {{100, 100, 100}, 100}, &hv_ringblend},
    {IT_INVULNERABILITY, {{255, 255, 0}, 30}, &hv_pentblend},
};

// Everything that the hardware ramp was last built from.
struct RampInputs {
    std::array<float, 4> blend;
    float gamma;
    float contrast;
    float hwblend;

    // Defaulted, so a field added to the struct takes part in the comparison by itself.
    bool operator==(const RampInputs&) const = default;
};
// Starts as zeros. The confined gamma is at least 0.3, so the first comparison fails and the ramp
// gets built.
RampInputs ramp_inputs;

Cshift Scaled(Cshift shift, float factor)
{
    shift.percent = FloatToInt(float(shift.percent) * factor);
    return shift;
}

// NaN gives the lower limit.
float Limited(float value, float low, float high)
{
    return value > low ? std::min(value, high) : low;
}

// During a connection the new tint shows from the next V_SetContentsColor on, because that call
// copies the shift.
void V_Cshift_f()
{
    const auto argument = [](int index) { return COM_ParseInt(Cmd_Argv(index)); };
    cshift_empty = {{argument(1), argument(2), argument(3)}, argument(4)};
}

const Cshift& ShiftOfContents(int contents)
{
    switch (contents) {
    case CONTENTS_EMPTY:
    case CONTENTS_SOLID: return cshift_empty;
    case CONTENTS_SLIME: return cshift_slime;
    case CONTENTS_LAVA: return cshift_lava;
    default: return cshift_water;
    }
}

// With hardware gamma the contents shift has its strength built in, in hundredths, so that liquids can be toned down
// apart from a tint that the game logic has set.
Cshift PrescaledShiftOfContents(int contents)
{
    // With hv_waterblend at 0, liquids bring no colour of their own and the tint of v_cshift stays
    // in view. The factor 100 makes up for the strength of 1 that ShiftStrength gives this kind,
    // so neither gl_polyblend nor gl_cshiftpercent weakens the tint.
    if (hv_waterblend.value == 0 || contents == CONTENTS_EMPTY)
        return Scaled(cshift_empty, 100);

    Cshift shift = ShiftOfContents(contents);
    // Water's 128 at 0.5 becomes 64, and 6400 after the usual factor of 100. Values of 1 and above
    // leave the full colour.
    if (hv_waterblend.value > 0 && hv_waterblend.value < 1)
        shift = Scaled(shift, hv_waterblend.value);
    return Scaled(shift, gl_polyblend.value ? gl_cshiftpercent.value : 0);
}

// In hundredths.
float ShiftStrength(int kind)
{
    // Without hardware gamma the contents shift is not prescaled, so every kind takes the same
    // factor.
    if (!vid_hwgamma_allowed)
        return gl_cshiftpercent.value;
    if (kind == CSHIFT_CONTENTS)
        return 1;
    return gl_polyblend.value ? gl_cshiftpercent.value : 0;
}

void V_CalcPowerupCshift()
{
    for (const auto& [item, shift, scale] : POWERUP_SHIFTS) {
        if (cl.items & item) {
            cl.cshifts[CSHIFT_POWERUP] = Scaled(shift, scale->value);
            return;
        }
    }
    // A strength of 0 is enough to make V_CalcBlend pass over the shift; its colour may stay.
    cl.cshifts[CSHIFT_POWERUP].percent = 0;
}

// At 150 points a second, a frame of 0.02 seconds takes off about 3. The floor of 0 keeps a spent
// flash from getting a negative weight.
void Fade(Cshift& shift, double rate)
{
    shift.percent = std::max(FloatToInt(shift.percent - rate * host_frametime), 0);
}

// Writes the variable back when it is out of range.
float ConfinedValue(const Cvar& variable, float low, float high)
{
    // Returns the confined number itself, so the ramp is right in the same frame. A gamma of 0.1
    // becomes 0.3 in the ramp and in the variable.
    const float value = Limited(variable.value, low, high);
    if (value != variable.value)
        Cvar_SetValue(variable, value);
    return value;
}

// Level 255 maps to 1 before the power, so white stays white at any gamma. Exponents below 1
// brighten the middle: level 127 at 0.5 becomes about 180.
int GammaCorrected(int level, float gamma)
{
    return std::clamp(FloatToInt(std::pow((level + 0.5) / 255.5, gamma) * 255 + 0.5), 0, 255);
}

void BuildRamp(const RampInputs& inputs)
{
    // Part of the correction may be in the palette already.
    const bool corrected_palette = palette_gamma < 1;
    // The ramp supplies only what the palette lacks. With both gammas at 0.7 the remaining
    // exponent is 1.
    const float contrast = corrected_palette ? std::pow(inputs.contrast, palette_gamma) : inputs.contrast;
    const float gamma = corrected_palette ? inputs.gamma / palette_gamma : inputs.gamma;
    // An alpha of 0 leaves the tint out of the ramp, which then holds gamma and contrast alone.
    const float alpha = vid_hwgamma && inputs.hwblend ? inputs.blend[ALPHA] : 0;

    for (size_t channel = 0; channel < 3; channel++) {
        const float tint = inputs.blend[channel] * alpha * 255;
        for (int level = 0; level < 256; level++) {
            // With alpha 0.5, contrast 1 and full red, level 100 gives 50 + 127.5 in the red
            // channel and 50 in the others. Contrast can push a level past 255, hence the limit
            // before the gamma step.
            const int tinted = std::clamp(FloatToInt(contrast * (float(level) * (1 - alpha) + tint)), 0, 255);
            // The ramp's entries have 16 bits, and the level goes into the upper eight: 255
            // becomes 65280.
            v_gammaramp[channel][level] = std::uint16_t(GammaCorrected(tinted, gamma) << 8);
        }
    }
}

} // namespace

void V_InitColor()
{
    Cmd_AddCommand("v_cshift", V_Cshift_f);
    // Assigned, not added, so a flash during another starts again at 50.
    Cmd_AddCommand("bf", [] { cl.cshifts[CSHIFT_BONUS] = cshift_bonus; });
    for (Cvar* variable : {&gl_hwblend, &v_gamma, &v_contrast, &hv_suitblend, &gl_cshiftpercent, &hv_waterblend,
                           &hv_quadblend, &hv_pentblend, &hv_ringblend})
        Cvar_RegisterVariable(*variable);
    V_BuildGammaTable(1);
}

void V_SetContentsColor(int contents)
{
    // The same flag decides in ShiftStrength whether the factor of 100 is still to come. The two
    // tests must agree.
    cl.cshifts[CSHIFT_CONTENTS] = vid_hwgamma_allowed ? PrescaledShiftOfContents(contents) : ShiftOfContents(contents);
}

void V_AddDamageShift(int armor, int blood, float strength)
{
    Cshift& shift = cl.cshifts[CSHIFT_DAMAGE];
    // Read before the shift is overwritten below, so that hits in quick succession add up.
    // Strength 10 adds 30 points; on top of 140 that stops at 150.
    const int percent = std::clamp(shift.percent + FloatToInt(3 * strength), 0, MAX_DAMAGE_PERCENT);

    // The more the armour took, the paler the red.
    if (armor > blood)
        shift = {{200, 100, 100}, percent};
    else if (armor != 0)
        shift = {{220, 50, 50}, percent};
    else
        shift = {{255, 0, 0}, percent};
}

void V_CalcBlend()
{
    if (vid_hwgamma_allowed)
        V_UpdatePalette();

    Vector3 color = {};
    float alpha = 0;
    for (int kind = 0; kind < NUM_CSHIFTS; kind++) {
        const Cshift& shift = cl.cshifts[kind];
        const float weight = float(shift.percent) * ShiftStrength(kind) / 100 / 255;
        // Besides saving work, this keeps the division by alpha below from being 0 / 0.
        if (weight == 0)
            continue;
        // Each shift lies over the ones before it. Two weights of 0.5 give an alpha of 0.5 and
        // then 0.75, and the second colour takes 0.5 / 0.75, two thirds of the mix. The first
        // takes all of it.
        alpha += weight * (1 - alpha);
        const Vector3 tint = {float(shift.destcolor[0]), float(shift.destcolor[1]), float(shift.destcolor[2])};
        color = VectorLerp(color, tint, weight / alpha);
    }

    for (int channel = 0; channel < 3; channel++)
        v_blend[channel] = Limited(color[channel] / 255, 0, 1);
    v_blend[ALPHA] = Limited(alpha, 0, 1);
}

void V_UpdatePalette()
{
    if (cls.state == CLIENT_CONNECTED) {
        V_CalcPowerupCshift();
    } else {
        // Without a connection no items or surroundings apply, while the flashes below still fade
        // out.
        cl.cshifts[CSHIFT_CONTENTS] = cshift_empty;
        cl.cshifts[CSHIFT_POWERUP].percent = 0;
    }
    Fade(cl.cshifts[CSHIFT_DAMAGE], DAMAGE_FADE_RATE);
    Fade(cl.cshifts[CSHIFT_BONUS], BONUS_FADE_RATE);
}

bool V_UpdateGammaRamp()
{
    const RampInputs inputs = {std::to_array(v_blend), ConfinedValue(v_gamma, 0.3f, 3), ConfinedValue(v_contrast, 1, 3),
                               gl_hwblend.value};
    if (inputs == ramp_inputs)
        return false;

    // Compared before ramp_inputs is overwritten, as the old setting is lost after that.
    const bool switched_off = inputs.hwblend == 0 && ramp_inputs.hwblend != 0;
    ramp_inputs = inputs;
    BuildRamp(inputs);
    VID_Gamma_SetRamp(v_gammaramp);
    return switched_off;
}

void V_BuildGammaTable(float gamma)
{
    // Gamma 1 copies the levels as they are, with no rounding.
    for (int level = 0; level < 256; level++)
        gammatable[level] = std::uint8_t(gamma == 1 ? level : GammaCorrected(level, gamma));
}
