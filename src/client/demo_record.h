// Recording demos. The file is the CD track as a line of text, then a record for each message from the server.
#pragma once

#include <cstdint>
#include <span>

// Before each message: its length as a long, and the view angles as three floats.
constexpr int DEMO_RECORD_HEADER_SIZE = 16;

void CL_Record_f();
void CL_Stop_f();

// These two do nothing unless a demo is being recorded. A failed write ends the recording with a message.
void CL_WriteDemoMessage(std::span<const uint8_t> message);
void CL_StopRecording();

// Called when net_message has raised the signon stage: a demo that starts in mid-game needs the first two again.
void CL_KeepSignonMessage();
