/* A stand-in for MinGW-w64's gcc.exe or g++.exe, for the SDK's tests under
 * Wine, where no Windows compiler exists: it writes the name it was started
 * by and each argument it was given, as Windows parsed them, one a line in
 * UTF-8, to the file BGI_STAND_IN_LOG names, so that the test can run the
 * host's cross compiler on the same. Built by the test with that compiler. */
#include <windows.h>
#include <shellapi.h>

#include <stdio.h>
#include <stdlib.h>

static void write_utf8(FILE* f, const WCHAR* s)
{
    const int size = WideCharToMultiByte(CP_UTF8, 0, s, -1, NULL, 0, NULL, NULL);
    char* out = malloc((size_t)size);
    WideCharToMultiByte(CP_UTF8, 0, s, -1, out, size, NULL, NULL);
    fprintf(f, "%s\n", out);
    free(out);
}

int main(void)
{
    int argc = 0;
    WCHAR** argv = CommandLineToArgvW(GetCommandLineW(), &argc);
    WCHAR log[MAX_PATH];
    if (!argv || !GetEnvironmentVariableW(L"BGI_STAND_IN_LOG", log, MAX_PATH))
        return 1;
    FILE* f = _wfopen(log, L"wb");
    if (!f)
        return 1;
    WCHAR self[MAX_PATH];
    GetModuleFileNameW(NULL, self, MAX_PATH);
    write_utf8(f, self);
    for (int i = 1; i < argc; ++i)
        write_utf8(f, argv[i]);
    fclose(f);
    return 0;
}
