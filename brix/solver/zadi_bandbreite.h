#pragma once
// Node numbering for a small band width: a breadth-first numbering from a start node followed by a reversed
// breadth-first numbering. The result gives every node its first equation and every block of equations its
// band profile.
#include <functional>
#include <utility>
#include <vector>

// Outcome of one numbering pass over the node graph.
struct BandNumbering {
    // The breadth-first walk reached every node.
    bool connected = false;
    // Per sorted node position (0-based): reached by the breadth-first walk.
    std::vector<bool> reached;
    // Per sorted node position (0-based): final number 1 … N (0 when the graph is not connected).
    std::vector<int> finalNumber;
    // Band width in equations (0 when the graph is not connected).
    int bandWidth = 0;
    // Per block of equations m = 1 … N (index m − 1): rows above in nodes and carried reach to the right.
    std::vector<int> rowsAbove;
    std::vector<int> columnsRight;
};

// Numbers nodeCount nodes joined by the given edges (pairs of 0-based sorted node positions, members first,
// then couplings, each in sorted order). The node at sorted position p gets the provisional index
// ((startOffset + p) mod nodeCount) + 1; the node with index 1 starts the walk. progress(k) is called before
// step k = 2 … 10 when given.
BandNumbering numberNodesForBand(int nodeCount, int startOffset, const std::vector<std::pair<int, int>> &edges,
                                 int dofPerNode, const std::function<void(int)> &progress = {});

// Renumbers the nodes of the database from the start offset: writes each node's first equation and band
// profile into its KNOT record and the band width into the ZADI record in memory (0 when the node graph is
// not connected; nodes never reached keep −1 as first equation). Returns the band width.
int zadi_bandbreite(int startOffset);
