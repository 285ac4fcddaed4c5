#include "repository/models/catalogue_readers.h"

#include <simdjson.h>

// The build of the library's own kernel, which every processor it runs on runs.
extern "C" const CatalogueReaders LUMARO_CATALOGUE_READERS_OF(SIMDJSON_BUILTIN_IMPLEMENTATION);

#ifdef LUMARO_HAS_INGEST_KERNELS
// LUMARO_INGEST_KERNELS(X) calls X(kernel, runs) for each further build, the
// best first; runs tells whether this processor has its instruction sets.
#include "repository/models/ingest_kernels.h"
#define LUMARO_DECLARE_KERNEL(kernel, runs)                                                        \
    extern "C" const CatalogueReaders LUMARO_CATALOGUE_READERS_OF(kernel);
LUMARO_INGEST_KERNELS(LUMARO_DECLARE_KERNEL)
#endif

std::vector<const CatalogueReaders *> runnableCatalogueReaders()
{
    std::vector<const CatalogueReaders *> runnable;
#ifdef LUMARO_HAS_INGEST_KERNELS
    __builtin_cpu_init();
#define LUMARO_ADD_IF_RUNNABLE(kernel, runs)                                                       \
    if (runs)                                                                                      \
        runnable.push_back(&LUMARO_CATALOGUE_READERS_OF(kernel));
    LUMARO_INGEST_KERNELS(LUMARO_ADD_IF_RUNNABLE)
#endif
    runnable.push_back(&LUMARO_CATALOGUE_READERS_OF(SIMDJSON_BUILTIN_IMPLEMENTATION));
    return runnable;
}

const CatalogueReaders &catalogueReaders()
{
    static const CatalogueReaders *const best = runnableCatalogueReaders().front();
    return *best;
}
