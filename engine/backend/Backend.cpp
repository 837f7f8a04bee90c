#include "engine/backend/Backend.h"
