#include <emscripten.h>
#include <emscripten/bind.h>
#include <unistd.h>
#include <windows.h>
#include <QString>
#include "windows.h"
