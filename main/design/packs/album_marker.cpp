// The mark of an album design pack: the export is looked for, never called.
extern "C" __declspec(dllexport) int AlbumResourceMarkerProc() { return 0; }
