#include "repository/locale/watching.h"
