/*
 * Registers the one directory object in a file-local pointer on construction, serves it through
 * current() and clears it on destruction.
 */
#include "presentation/holder_directory.h"

#include <QtGlobal>

namespace {

HolderDirectory *currentDirectory = nullptr;

} // namespace

HolderDirectory::HolderDirectory()
{
    Q_ASSERT(!currentDirectory);
    currentDirectory = this;
}

HolderDirectory::~HolderDirectory()
{
    currentDirectory = nullptr;
}

HolderDirectory &HolderDirectory::current()
{
    Q_ASSERT(currentDirectory);
    return *currentDirectory;
}
