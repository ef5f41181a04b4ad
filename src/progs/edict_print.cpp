// Values and edicts turned into text, for the console and for saved games.

#include "foundation/command.h"
#include "foundation/console.h"
#include "foundation/text.h"
#include "progs/edict_text.h"
#include "progs/progs.h"
#include "server/entity_kinds.h"
#include "server/server.h"

#include <algorithm>

namespace {

constexpr size_t VALUE_TEXT_SIZE = 256;
constexpr const char* UNKNOWN = "?"; // stands in for what a bad value should have named

// Goes through PR_FindString, since PR_String raises an error on a bad value, and
// PR_ExecuteProgram prints an edict while it is already reporting one.
const char* StringText(StringValue value)
{
    const char* text = PR_FindString(value);
    return text ? text : UNKNOWN;
}

const char* FieldName(FieldValue value)
{
    const ProgsDef* field = ED_FindFieldByOffset(value);
    return field ? PR_String(field->name) : UNKNOWN;
}

const char* FunctionName(FunctionValue value)
{
    // The cast turns a negative value into a huge one, so this one comparison refuses both ends of
    // the range.
    return size_t(value) < pr_functions.size() ? PR_String(pr_functions[value].name) : UNKNOWN;
}

// The parts of a vector field are defined too, under names that end in _x, _y and _z.
bool IsVectorPart(std::string_view name)
{
    // Only the underscore is tested, not the letter after it: origin_x is left out because its
    // parent origin is visited whole.
    return name.size() >= 2 && name[name.size() - 2] == '_';
}

// Calls visit(name, type, value) for every field that is not zero.
template <typename Visit>
void ForEachSetField(const Edict& edict, Visit visit)
{
    // Definition 0 is skipped, so whatever it names is neither printed nor saved.
    for (size_t index = 1; index < pr_fielddefs.size(); ++index) {
        const ProgsDef& field = pr_fielddefs[index];
        const char* name = PR_String(field.name);
        const std::span value = ED_FieldWords(edict).subspan(field.ofs, pr_type_size(field.type));
        // The raw bits are compared whatever the type, so a float of -0 counts as set. A vector is
        // passed on whole if just one of its three words is not zero.
        if (!IsVectorPart(name) && std::ranges::any_of(value, [](ProgsWord word) { return word.bits != 0; }))
            visit(name, field.type, value.data());
    }
}

// Writes one line of a block. A float field health of 100 becomes "health" "100.000000", each half
// in its own quotes.
void WritePair(std::FILE* file, const char* name, ProgsType type, const ProgsWord* value)
{
    std::fprintf(file, "\"%s\" \"", name);
    // The view looks into the static buffer of PR_ValueToFileText, so nothing in this loop may
    // call that function again.
    for (const char c : std::string_view(PR_ValueToFileText(type, value))) {
        // Read back, a lone backslash would swallow the next character, and a quote would end the value.
        if (c == '\\' && type == ProgsType::String)
            std::fputc(c, file);
        // The change of quotes is not undone on loading: say "hi" comes back as say 'hi'.
        std::fputc(c == '"' ? '\'' : c, file);
    }
    std::fputs("\"\n", file);
}

// The flag alone is not enough: a saved global of another type, such as a vector or a function, is
// passed over.
bool IsWritten(const ProgsDef& global)
{
    return global.saved &&
           (global.type == ProgsType::String || global.type == ProgsType::Float || global.type == ProgsType::Entity);
}

} // namespace

const char* PR_ValueToText(ProgsType type, const ProgsWord* value)
{
    static char text[VALUE_TEXT_SIZE];
    switch (type) {
    case ProgsType::Void: COM_CopyString(text, "void"); break;
    case ProgsType::String: COM_CopyString(text, StringText(value->bits)); break;
    case ProgsType::Float: COM_FormatString(text, "%5.1f", value->number); break;
    case ProgsType::Vector:
        COM_FormatString(text, "'%5.1f %5.1f %5.1f'", value[0].number, value[1].number, value[2].number);
        break;
    // An entity value is a byte offset into the edict array. With edicts of 600 bytes, the value
    // 1200 prints as entity 2.
    case ProgsType::Entity: COM_FormatString(text, "entity %i", value->bits / pr_edict_size); break;
    case ProgsType::Field: COM_FormatString(text, ".%s", FieldName(value->bits)); break;
    case ProgsType::Function: COM_FormatString(text, "%s()", FunctionName(value->bits)); break;
    case ProgsType::Pointer: COM_CopyString(text, "pointer"); break;
    default: COM_FormatString(text, "bad type %i", int(type));
    }
    return text;
}

// Differs from the console form where the text has to be read back: floats keep six decimals, and
// entities, fields and functions lose their decoration, so "entity 2" is just "2".
const char* PR_ValueToFileText(ProgsType type, const ProgsWord* value)
{
    static char text[VALUE_TEXT_SIZE];
    switch (type) {
    case ProgsType::Void: COM_CopyString(text, "void"); break;
    case ProgsType::String: COM_CopyString(text, StringText(value->bits)); break;
    case ProgsType::Float: COM_FormatString(text, "%f", value->number); break;
    case ProgsType::Vector:
        COM_FormatString(text, "%f %f %f", value[0].number, value[1].number, value[2].number);
        break;
    case ProgsType::Entity: COM_FormatString(text, "%i", value->bits / pr_edict_size); break;
    case ProgsType::Field: COM_CopyString(text, FieldName(value->bits)); break;
    case ProgsType::Function: COM_CopyString(text, FunctionName(value->bits)); break;
    default: COM_FormatString(text, "bad type %i", int(type));
    }
    return text;
}

void ED_Print(const Edict& edict)
{
    // The fields of a free edict are not looked at, here or in ED_Write.
    if (edict.free) {
        Con_PrintfNoUpdate("FREE\n");
        return;
    }
    Con_PrintfNoUpdate("\nEDICT %i:\n", NUM_FOR_EDICT(edict));
    ForEachSetField(edict, [](const char* name, ProgsType type, const ProgsWord* value) {
        Con_PrintfNoUpdate("%-15s%s\n", name, PR_ValueToText(type, value));
    });
}

void ED_PrintNum(int number)
{
    ED_Print(EDICT_NUM(number));
}

void ED_PrintEdict_f()
{
    const int number = COM_ParseInt(Cmd_Argv(1));
    // Checked before EDICT_NUM turns the number into an edict. With 10 edicts, 0 to 9 pass.
    if (number < 0 || number >= sv.num_edicts)
        Con_PrintfNoUpdate("Bad edict number\n");
    else
        ED_PrintNum(number);
}

void ED_PrintEdicts_f()
{
    Con_PrintfNoUpdate("%i entities\n", sv.num_edicts);
    for (int number = 0; number < sv.num_edicts; ++number)
        ED_PrintNum(number);
}

// Free slots count towards num_edicts but not towards the other totals: 5 slots with 2 free give 3
// active. One edict can add to several totals.
void ED_Count_f()
{
    int active = 0, visible = 0, solid = 0, stepping = 0;
    for (int number = 0; number < sv.num_edicts; ++number) {
        const Edict& edict = EDICT_NUM(number);
        if (edict.free)
            continue;
        ++active;
        // Each comparison adds 1 or 0. This one looks at the model's name, not at model_index.
        visible += edict.fields.model != 0;
        solid += edict.fields.solid != SOLID_NOT;
        stepping += edict.fields.move_type == MOVETYPE_STEP;
    }
    Con_PrintfNoUpdate("num_edicts:%3i\n", sv.num_edicts);
    Con_PrintfNoUpdate("active    :%3i\n", active);
    Con_PrintfNoUpdate("view      :%3i\n", visible);
    Con_PrintfNoUpdate("touch     :%3i\n", solid);
    Con_PrintfNoUpdate("step      :%3i\n", stepping);
}

void ED_Write(std::FILE* file, const Edict& edict)
{
    std::fputs("{\n", file);
    // A free edict still gets its pair of braces, so each call writes exactly one block and blocks
    // written in edict order keep their numbering.
    if (!edict.free) {
        ForEachSetField(edict, [file](const char* name, ProgsType type, const ProgsWord* value) {
            WritePair(file, name, type, value);
        });
    }
    std::fputs("}\n", file);
}

// Unlike the fields of an edict, globals that are zero are written too, because IsWritten looks
// only at the definition.
void ED_WriteGlobals(std::FILE* file)
{
    std::fputs("{\n", file);
    for (const ProgsDef& global : pr_globaldefs)
        if (IsWritten(global))
            WritePair(file, PR_String(global.name), global.type, &pr_global_words[global.ofs]);
    std::fputs("}\n", file);
}
