// Debian's libstb holds stb's code for the host only: the web build compiles the parts it uses,
// the fonts for the page and PNG writing for the headless runner under node.
#define STB_TRUETYPE_IMPLEMENTATION
#include <stb/stb_truetype.h>
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>
