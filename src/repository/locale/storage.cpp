#include "repository/locale/storage.h"

#include "repository/locale/key_value_store.h"
#include "repository/locale/private_files.h"

namespace {

// Lives as long as the process; it saves what is pending when the event loop ends.
KeyValueStore *store = nullptr;
KeyValueContainer *defaultContainer = nullptr;
KeyValueContainer *favoritesContainer = nullptr;

KeyValueContainer &opened(KeyValueContainer *container)
{
    if (!container)
        throw StorageError("the storage is not open");
    return *container;
}

} // namespace

QCoro::Task<void> openStorage()
{
    if (!store)
        store = new KeyValueStore(dataFolder());
    // Named tasks: temporaries inside a co_await expression are not safe with GCC 12.
    QCoro::Task<KeyValueContainer *> openingDefault =
        store->open(QString::fromUtf8(KeyValueStore::defaultContainerName));
    defaultContainer = co_await openingDefault;
    QCoro::Task<KeyValueContainer *> openingFavorites = store->open(QStringLiteral("favorites"));
    favoritesContainer = co_await openingFavorites;
}

KeyValueContainer &locale()
{
    return opened(defaultContainer);
}

KeyValueContainer &favoritesLocale()
{
    return opened(favoritesContainer);
}

UnopenedData unopenedStorage()
{
    return store ? store->unopenedData() : UnopenedData::None;
}

KeyValueStore *openedStore()
{
    return store;
}
