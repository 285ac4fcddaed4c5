#pragma once

#include <QCoro/QCoroTask>

class KeyValueContainer;
class KeyValueStore;
enum class UnopenedData;

// The process-wide storage handles: created once, kept until the process ends.

// Opens the default storage container, then the container "favorites", from
// the data folder, each loaded before the next step. Throws StorageError when
// the data folder cannot be created.
QCoro::Task<void> openStorage();

// The default storage container: the signed-in account. Throws StorageError
// before openStorage() has finished.
[[nodiscard]] KeyValueContainer &locale();
// The storage container "favorites": favourites and watching history per user
// name. Throws StorageError before openStorage() has finished.
[[nodiscard]] KeyValueContainer &favoritesLocale();

// What became of stored data that openStorage() could not open.
[[nodiscard]] UnopenedData unopenedStorage();

// The store behind both handles; nullptr before openStorage() has begun.
[[nodiscard]] KeyValueStore *openedStore();
