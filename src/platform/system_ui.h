#pragma once

// System-interface mode. A desktop window has no status or navigation bars
// of the platform to hide: the request to hide every system overlay maps to
// nothing here.
inline void hideSystemOverlays() {}
