@echo off
rem Builds a C or C++ program of yours with the BGI kit in this folder and
rem the MinGW-w64 compiler on the PATH, linked statically so that the .exe
rem runs alone:  build.bat prog.c [more.c ...]  makes prog.exe in the
rem current folder (g++ for a first file ending in .cpp, .cc or .cxx).
setlocal EnableExtensions
if "%~1"=="" (
  echo Usage: build.bat prog.c [more.c ...]
  echo Makes prog.exe in the current folder with the BGI kit beside build.bat.
  exit /b 2
)
if not exist "%~1" (
  echo build.bat: there is no file "%~1" here.
  exit /b 2
)
set "compiler=gcc.exe"
if /i "%~x1"==".cpp" set "compiler=g++.exe"
if /i "%~x1"==".cc" set "compiler=g++.exe"
if /i "%~x1"==".cxx" set "compiler=g++.exe"
set "found="
for %%c in (%compiler%) do set "found=%%~$PATH:c"
if not defined found (
  echo build.bat: no MinGW-w64 compiler on the PATH: %compiler% was not found.
  echo Install MinGW-w64, for example MSYS2's mingw-w64-x86_64-gcc, and put its bin
  echo folder on the PATH, for example: set "PATH=C:\msys64\mingw64\bin;%%PATH%%"
  exit /b 1
)
set "kit=%~dp0"
set "kit=%kit:~0,-1%"
"%found%" %* -o "%~n1.exe" -I"%kit%\include" -L"%kit%\lib" -lbgi -static -lstdc++ -lgdi32 -lole32 -lwindowscodecs -luser32 -lwinmm -lsynchronization -lpthread
if errorlevel 1 (
  echo build.bat: %~nx1 did not build.
  exit /b 1
)
echo Built %~n1.exe
