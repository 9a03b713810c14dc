// kest: runs a calculation module on a position document.
#include "host/KestRun.h"

#include <cstdio>
#include <string>
#include <vector>

int main(int argc, char **argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    return kest::KestMain(args, stdout, stderr);
}
