#pragma once

// Registers the application's fonts: Roboto for every text and the Font
// Awesome solid and regular sets for icons (family "Font Awesome 6 Free",
// weight 900 solid, 400 regular). Returns false when a font is missing.
bool loadApplicationFonts();
