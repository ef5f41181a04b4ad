/*
 * Hands the program's arguments to Sys_Main and returns its result.
 */
#include "sys/main_loop.h"

int main(int argc, char** argv)
{
    return Sys_Main(argc, argv);
}
