// Turns the server's messages into client state.
#pragma once

// Parses all of net_message. Damage that would make the client unsafe is an error, as a rule a Host_Error.
void CL_ParseServerMessage();
