#include "support/engine.h"
