#include "check/panel.h"
