// The mark of a command-sheet design pack: the export is looked for, never called.
extern "C" __declspec(dllexport) int MsResourceMarkerProc() { return 0; }
