#include "ui/menu/name_field.h"

#include "foundation/command.h"
#include "foundation/text.h"
#include "ui/key_numbers.h"

NameField setup_name;

namespace {

// A name travels as a quoted word on a command line, and that as a string of a network message, which 255 ends too.
bool CutsNameShort(char character)
{
    return character == '"' || character == '\n' || character == '\r' || character == '\0' || character == '\xff';
}

} // namespace

void NameField::Assign(std::string_view name)
{
    *this = {};
    for (const char character : name)
        Append(character);
}

void NameField::Append(char character)
{
    if (length_ < MAX_LENGTH && !CutsNameShort(character))
        text_[length_++] = character;
}

void NameField::Type(int key, int ch)
{
    if (key == KEY_BACKSPACE) {
        if (!empty())
            text_[--length_] = '\0';
    } else if (ch >= ' ' && ch <= 127) {
        Append(char(ch));
    }
}

void Menu_SendName()
{
    Cbuf_AddText(COM_FormatTemp("name \"%s\"\n", setup_name.text()));
}
