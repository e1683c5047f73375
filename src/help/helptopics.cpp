#include "rfmodule.h"

void RFMODULE::ShowHelpTopics() {}
