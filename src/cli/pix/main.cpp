/*
 * Entry point that hands the whole command line to executaProgramaPix.
 */
#include "cli/pix/ProgramaPix.h"

int main(int argc, char *argv[])
{
    return vorna::cli::pix::executaProgramaPix(argc, argv);
}
