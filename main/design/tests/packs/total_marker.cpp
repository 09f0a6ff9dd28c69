// The mark of a total design pack: the export is looked for, never called.
extern "C" __declspec(dllexport) int TolvarTotalDesignMarkerProc() { return 0; }
