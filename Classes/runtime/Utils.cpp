#include "Classes/runtime/Utils.h"

engine::Size Utils::WINSIZE;
