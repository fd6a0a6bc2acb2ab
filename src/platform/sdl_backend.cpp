#include "platform/sdl_backend.h"
