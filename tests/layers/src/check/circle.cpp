#include "bare.h"
#include "compose/rf4.h"
