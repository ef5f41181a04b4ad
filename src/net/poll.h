// Procedures that NET_Poll runs at a set time: the steps of searches and remote requests.
#pragma once

// Kept by its owner for the whole run.
struct PollProcedure {
    void (*procedure)();
    double time = 0;
    PollProcedure* next = nullptr;
};

// Runs the procedure once, ahead of others that are due at the same time. One that already waits is moved.
void NET_SchedulePollProcedure(PollProcedure& procedure, double seconds);
