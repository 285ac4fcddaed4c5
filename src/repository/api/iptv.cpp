#include "repository/api/iptv.h"
