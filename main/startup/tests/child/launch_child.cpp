// The child program of the launcher tests: waits for the milliseconds of its first argument,
// then exits with the code of its second.
#include <windows.h>
#include <cstdlib>

int main(int argc, char **argv)
{
    if (argc < 3) return 99;
    Sleep(DWORD(atoi(argv[1])));
    return atoi(argv[2]);
}
