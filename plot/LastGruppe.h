#pragma once
// Group record of the load drawing: the positions and values of one load group. The lists grow as needed.
#include <vector>

struct LastGruppe {
    int count = 0;
    int one = 0;
    int key = 0;
    int flag = 1;
    std::vector<float> positions = std::vector<float>(100, 0.0f);
    std::vector<float> values = std::vector<float>(100, 0.0f);
};
