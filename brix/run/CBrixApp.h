#pragma once
// The module's application object: one instance, constructed when the module is loaded; it does nothing.

class CBrixApp {
public:
    CBrixApp() = default;
    ~CBrixApp() = default;
};
