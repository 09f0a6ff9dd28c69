// The registration wizard's default design pack is a library of pictures only; this one
// function gives the linker something to build it from.
extern "C" __declspec(dllexport) int KjWizPackVersion() { return 1; }
