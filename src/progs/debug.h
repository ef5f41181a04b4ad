// Aids for whoever writes game logic: statements in readable form, and the busiest functions.
#pragma once

#include "progs/format.h"

// Shows the operands' present values.
void PR_PrintStatement(const ProgsStatement& statement);

// The command "profile".
void PR_Profile_f();
