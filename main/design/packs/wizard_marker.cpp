// The mark of a book-cover editor design pack: the export is looked for, never called.
extern "C" __declspec(dllexport) int WizResourceMarkerProc() { return 0; }
