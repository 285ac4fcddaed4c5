#pragma once

#include <fstream>

#include <unistd.h>

// The process's resident memory now, in MiB.
inline double residentMegabytes()
{
    std::ifstream statm("/proc/self/statm");
    double pages = 0;
    statm >> pages >> pages;
    return pages * double(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}
