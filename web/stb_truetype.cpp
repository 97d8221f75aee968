// Debian's libstb holds stb's code for the host only: the page compiles the font part itself.
#define STB_TRUETYPE_IMPLEMENTATION
#include <stb/stb_truetype.h>
