// The server's messages about entities. Each reads its payload from net_message.
#pragma once

// `bits` are the EU_ bits of the code byte.
void CL_ParseUpdate(int bits);

void CL_ParseBaseline();
void CL_ParseStatic();
