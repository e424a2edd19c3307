// A module wrong in each way the module check looks at: a second export, an import outside the
// system DLLs a deliverable may use, and no property list. The check must refuse it.
#include <winsock2.h>

extern "C" __declspec(dllexport) int EntryPointFunc() { return WSAGetLastError(); }

extern "C" __declspec(dllexport) int SecondExport() { return 0; }
