#include "compose/rf4.h"
