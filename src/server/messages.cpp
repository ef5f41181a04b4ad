// The layouts of messages that several senders write.

#include "server/server.h"

void SV_WriteText(Sizebuf& message, ServerMessage code, const char* text)
{
    MSG_WriteByte(message, code);
    MSG_WriteString(message, text);
}

void SV_WriteSetAngle(Sizebuf& message, const Vector3& angles)
{
    MSG_WriteByte(message, svc_setangle);
    for (int axis = 0; axis < 3; axis++)
        MSG_WriteAngle(message, angles[axis]);
}

// Three messages in one, each with its own code and the slot repeated, since the client reads them
// independently. Frags are sent as a short, which leaves room for negative scores and those beyond
// a byte.
void SV_WriteScore(Sizebuf& message, int slot, const char* name, int frags, int colors)
{
    MSG_WriteByte(message, svc_updatename);
    MSG_WriteByte(message, slot);
    MSG_WriteString(message, name);
    MSG_WriteByte(message, svc_updatefrags);
    MSG_WriteByte(message, slot);
    MSG_WriteShort(message, frags);
    MSG_WriteByte(message, svc_updatecolors);
    MSG_WriteByte(message, slot);
    MSG_WriteByte(message, colors);
}

// Writes neither a message code nor an entity number; the caller has to put those in front.
// Coordinate and angle alternate axis by axis, as in WriteUpdate.
void SV_WriteBaseline(Sizebuf& message, const EntityState& state)
{
    for (int value : {state.modelindex, state.frame, state.colormap, state.skin})
        MSG_WriteByte(message, value);
    for (int axis = 0; axis < 3; axis++) {
        MSG_WriteCoord(message, state.origin[axis]);
        MSG_WriteAngle(message, state.angles[axis]);
    }
}
