// A library with no marker export: no design pack, whatever its name says.
extern "C" __declspec(dllexport) int SomethingElse() { return 0; }
