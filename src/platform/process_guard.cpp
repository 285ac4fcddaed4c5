/*
 * Clears the process's dumpable flag and reports whether the kernel accepted.
 */
#include "platform/process_guard.h"

#include <sys/prctl.h>

bool forbidCoreDumps()
{
    return prctl(PR_SET_DUMPABLE, 0, 0, 0, 0) == 0;
}
