#include "repository/locale/favorites.h"
