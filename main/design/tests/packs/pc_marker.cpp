// A print composer pack of its own content.
extern "C" __declspec(dllexport) int PcResourceMarkerProc() { return 1; }
