/* Compiles the shared precompiled header for C sources; holds no code. */
