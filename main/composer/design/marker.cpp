// The mark of a print-composer design pack: the export is looked for, never called.
extern "C" __declspec(dllexport) int PcResourceMarkerProc() { return 0; }
