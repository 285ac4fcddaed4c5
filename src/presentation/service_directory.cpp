/*
 * Keeps the process-wide pointer to the one live directory: construction sets it, destruction
 * clears it, and current() requires it.
 */
#include "presentation/service_directory.h"

#include <QtGlobal>

namespace {

ServiceDirectory *currentDirectory = nullptr;

} // namespace

ServiceDirectory::ServiceDirectory()
{
    Q_ASSERT(!currentDirectory);
    currentDirectory = this;
}

ServiceDirectory::~ServiceDirectory()
{
    currentDirectory = nullptr;
}

ServiceDirectory &ServiceDirectory::current()
{
    Q_ASSERT(currentDirectory);
    return *currentDirectory;
}
