// SDL2 backends.
