#include "brix/run/CBrixApp.h"

// The one application object of the module.
[[maybe_unused]] static CBrixApp theApp;
