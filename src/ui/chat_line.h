// The chat message being typed.
#pragma once

extern char chat_buffer[64];
extern int chat_bufferlen;
extern bool chat_team;

void Key_Message(int key, int ch);
