#include "brix/frame/CBrixApp.h"

// The one application object of the module.
[[maybe_unused]] static CBrixApp theApp;
