// A short name being edited on a menu page.
#pragma once

#include <string_view>

class NameField {
public:
    const char* text() const { return text_; }
    bool empty() const { return length_ == 0; }

    void Assign(std::string_view name);

    // Ignored when the field is full, or when the character cannot be sent as part of a name.
    void Append(char character);

    // Backspace removes a character, and a printable one is appended.
    void Type(int key, int ch);

private:
    static constexpr int MAX_LENGTH = 15;

    char text_[MAX_LENGTH + 1] = "";
    int length_ = 0;
};

// The player's name as the setup page shows it; the name maker edits it too.
extern NameField setup_name;

// Queues the command that makes `setup_name` the player's name.
void Menu_SendName();
