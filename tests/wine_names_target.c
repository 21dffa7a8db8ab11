/* A Windows program for the Wine tests of names and text, in C, as most
 * students write (its printf is the C library's own):
 *   draw [write]  draws a small picture (recorded when BGI_RECORD is set);
 *                 with write, writeimagefile into "zażółć/ż.png", then
 *                 the picture cleared and that file drawn back with
 *                 readimagefile
 *   keys          draws, says "ready", and reads keys until Escape (Ctrl+S
 *                 saves the picture)
 *   console END   makes a console of its own at code page 852 and runs
 *                 itself there as "child END"; then prints what the console
 *                 shows, its code page after the child, and its status
 *   child END     prints UTF-8 text with printf and cputs after initwindow,
 *                 and ends by END: return, closegraph (more text, then
 *                 exit), closebox, ctrlc (Ctrl+C), thread (a fatal error)
 *   face          the bytes of the font GDI gives "MS Sans Serif" as the
 *                 kit asks for its captions, into face.bin
 * The names are UTF-8 in this source, as a student's editor saves them. */
#include <graphics.h>
#include <conio.h>

#include <windows.h>

#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <wchar.h>

static const char* const text = "Zażółć gęślą jaźń";
static const char* const extra = "cputs: źdźbło";
static const char* const after_close = "Po closegraph: żółw";

static DWORD WINAPI draw_elsewhere(void* unused)
{
    (void)unused;
    putpixel(0, 0, WHITE);
    return 0;
}

static int child(const char* end)
{
    /* Wine's C library hands a console its bytes one at a time, and Wine's
     * console reads each alone, so a letter of two bytes shows as two wrong
     * ones (Windows's console joins them): buffered, each line goes out
     * whole. */
    setvbuf(stdout, NULL, _IOFBF, 4096);
    if (initwindow(40, 30, "names console") != 0)
        return 3;
    printf("%s\n", text);
    fflush(stdout);
    cputs(extra);
    cputs("\n");
    if (strcmp(end, "closegraph") == 0) {
        closegraph();
        printf("%s\n", after_close);
        fflush(stdout);
        exit(0);
    }
    if (strcmp(end, "closebox") == 0) {
        PostMessageW(FindWindowW(NULL, L"names console"), WM_CLOSE, 0, 0);
        getch();
        return 4; /* the close box ends the program first */
    }
    if (strcmp(end, "ctrlc") == 0) {
        GenerateConsoleCtrlEvent(CTRL_C_EVENT, 0); /* to every process of the console */
        getch();
        return 4;
    }
    if (strcmp(end, "thread") == 0) {
        const HANDLE t = CreateThread(NULL, 0, draw_elsewhere, NULL, 0, NULL);
        WaitForSingleObject(t, INFINITE);
        return 4;
    }
    return 0; /* return, with the window open */
}

/* The console's text in UTF-8, its rows without their trailing blanks, the
 * empty ones left out. */
static void print_console_text(HANDLE out)
{
    CONSOLE_SCREEN_BUFFER_INFO info;
    if (!GetConsoleScreenBufferInfo(out, &info)) {
        printf("(no screen buffer)\n");
        return;
    }
    wchar_t* row = malloc(sizeof(wchar_t) * (size_t)info.dwSize.X);
    char* utf8 = malloc(4 * (size_t)info.dwSize.X + 1);
    for (SHORT y = 0; y < info.dwSize.Y; ++y) {
        DWORD n = 0;
        const COORD at = {0, y};
        if (!ReadConsoleOutputCharacterW(out, row, (DWORD)info.dwSize.X, at, &n))
            break;
        while (n > 0 && (row[n - 1] == L' ' || row[n - 1] == 0))
            --n;
        if (n == 0)
            continue;
        const int size = WideCharToMultiByte(CP_UTF8, 0, row, (int)n, utf8, 4 * info.dwSize.X, NULL, NULL);
        fwrite(utf8, 1, (size_t)size, stdout);
        fputc('\n', stdout);
    }
    free(row);
    free(utf8);
}

/* The console's Ctrl+C is the child's to end on. */
static BOOL WINAPI outlive(DWORD event)
{
    (void)event;
    return TRUE;
}

static int console(const char* end)
{
    FreeConsole();
    if (!AllocConsole())
        return 5;
    SetConsoleCtrlHandler(outlive, TRUE);
    SetConsoleOutputCP(852);
    SECURITY_ATTRIBUTES inherited = {sizeof inherited, NULL, TRUE};
    const HANDLE out = CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                   &inherited, OPEN_EXISTING, 0, NULL);
    wchar_t command[MAX_PATH + 64] = L"\"";
    GetModuleFileNameW(NULL, command + 1, MAX_PATH);
    wcscat(command, L"\" child ");
    for (size_t i = wcslen(command); *end && i + 1 < sizeof command / sizeof command[0]; ++i, ++end)
        command[i] = (wchar_t)*end, command[i + 1] = 0;
    STARTUPINFOW si;
    memset(&si, 0, sizeof si);
    si.cb = sizeof si;
    si.dwFlags = STARTF_USESTDHANDLES;
    si.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
    si.hStdOutput = out;
    si.hStdError = out;
    PROCESS_INFORMATION pi;
    if (!CreateProcessW(NULL, command, NULL, NULL, TRUE, 0, NULL, NULL, &si, &pi))
        return 6;
    const int ended = WaitForSingleObject(pi.hProcess, 60000) == WAIT_OBJECT_0;
    DWORD status = 0;
    GetExitCodeProcess(pi.hProcess, &status);
    /* This program's own output is a pipe: bytes as they are. */
    printf("console:\n");
    print_console_text(out);
    printf("end\ncode page after: %u\nstatus: %lu%s\n", GetConsoleOutputCP(), (unsigned long)status,
           ended ? "" : " (still running)");
    fflush(stdout);
    if (!ended)
        TerminateProcess(pi.hProcess, 9);
    return 0;
}

/* The choice of face depends on the name, the charset, the precision, the
 * pitch and family and the weight: these are the kit's for its captions. */
static int face(void)
{
    const HDC dc = CreateCompatibleDC(NULL);
    LOGFONTW lf;
    memset(&lf, 0, sizeof lf);
    lf.lfHeight = 19;
    lf.lfWeight = FW_NORMAL;
    lf.lfCharSet = DEFAULT_CHARSET;
    lf.lfOutPrecision = OUT_TT_PRECIS;
    lf.lfQuality = NONANTIALIASED_QUALITY;
    lf.lfPitchAndFamily = VARIABLE_PITCH | FF_SWISS;
    wcscpy(lf.lfFaceName, L"MS Sans Serif");
    SelectObject(dc, CreateFontIndirectW(&lf));
    const DWORD size = GetFontData(dc, 0, 0, NULL, 0);
    if (size == GDI_ERROR)
        return 7;
    char* bytes = malloc(size);
    GetFontData(dc, 0, 0, bytes, size);
    FILE* f = fopen("face.bin", "wb");
    const int ok = f && fwrite(bytes, 1, size, f) == size;
    free(bytes);
    return f && fclose(f) == 0 && ok ? 0 : 8;
}

int main(int argc, char** argv)
{
    const char* mode = argc > 1 ? argv[1] : "";
    const char* arg = argc > 2 ? argv[2] : "";
    if (strcmp(mode, "console") == 0)
        return console(arg);
    if (strcmp(mode, "child") == 0)
        return child(arg);
    if (strcmp(mode, "face") == 0)
        return face();
    if (initwindow(40, 30, "names") != 0)
        return 1;
    setfillstyle(SOLID_FILL, LIGHTRED);
    bar(10, 5, 29, 19);
    putpixel(0, 0, YELLOW);
    if (strcmp(mode, "write") == 0) {
        writeimagefile("zażółć/ż.png", 0, 0, 39, 29, true);
        printf("writeimagefile: %d\n", graphresult());
        cleardevice();
        readimagefile("zażółć/ż.png", 0, 0, 39, 29);
        printf("readimagefile: %d\n", graphresult());
    }
    if (strcmp(mode, "keys") == 0) {
        printf("ready\n");
        fflush(stdout);
        while (getch() != 27) {
        }
    }
    return 0;
}
