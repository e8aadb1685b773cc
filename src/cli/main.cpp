/*
 * Program entry point: passes the arguments to executaProgramaCli and returns its result as the
 * exit code.
 */
#include "cli/ProgramaCli.h"

int main(int argc, char *argv[])
{
    return vorna::cli::executaProgramaCli(argc, argv);
}
