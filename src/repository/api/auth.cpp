#include "repository/api/auth.h"
