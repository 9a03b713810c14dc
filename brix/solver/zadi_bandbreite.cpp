/*
 * Turns the nodes, members and couplings of the database into a graph and numbers it so that
 * joined nodes get close numbers. zadi_bandbreite reads the chapters in sorted order, translates
 * node numbers to positions and passes the edges to numberNodesForBand, which knows nothing of the
 * database. That function walks the graph twice, forward and then reversed, and derives the band
 * profile from the final numbers. The results go back into the node records and into zadi_state.
 * If the walk misses a node, only the reached flags carry information.
 */
#include "brix/solver/zadi_bandbreite.h"

#include "brix/solver/dbm.h"
#include "brix/solver/zadi_messages.h"
#include "brix/solver/zadi_records.h"

#include <algorithm>
#include <cstddef>
#include <unordered_map>

BandNumbering numberNodesForBand(int nodeCount, int startOffset, const std::vector<std::pair<int, int>> &edges,
                                 int dofPerNode, const std::function<void(int)> &progress) {
    BandNumbering out;
    const int n = nodeCount;
    auto step = [&](int k) {
        if (progress)
            progress(k);
    };
    if (n <= 0) {
        step(2);
        return out;
    }
    out.reached.assign(n, false);
    out.finalNumber.assign(n, 0);

    // Provisional indices 1 … N; index i belongs to sorted position posOfIndex[i].
    std::vector<int> indexOfPos(n), posOfIndex(n + 1);
    for (int p = 0; p < n; ++p) {
        // Adding n before the second modulo keeps a negative offset in range: with n = 4 and
        // offset -1, position 0 gets index 4 and position 1 gets index 1 and starts the walk.
        const int idx = static_cast<int>(((static_cast<long long>(startOffset) + p) % n + n) % n) + 1;
        indexOfPos[p] = idx;
        posOfIndex[idx] = p;
    }

    // Adjacency in provisional indices; a pair already joined is not added again.
    step(2);
    std::vector<std::vector<int>> adj(n + 1);
    for (const auto &[pa, pb] : edges) {
        if (pa < 0 || pa >= n || pb < 0 || pb >= n || pa == pb)
            continue;
        const int a = indexOfPos[pa];
        const int b = indexOfPos[pb];
        // Parallel members between the same two nodes would otherwise repeat a neighbour in both
        // rows.
        if (std::find(adj[b].begin(), adj[b].end(), a) != adj[b].end())
            continue;
        adj[b].push_back(a);
        adj[a].push_back(b);
    }
    step(3);

    // Breadth-first walk from index 1.
    step(4);
    std::vector<int> bfsNo(n + 1, 0);
    std::vector<int> order;
    order.reserve(n);
    bfsNo[1] = 1;
    order.push_back(1);
    for (std::size_t k = 0; k < order.size(); ++k) {
        const int v = order[k];
        out.reached[posOfIndex[v]] = true;
        for (int nb : adj[v]) {
            if (bfsNo[nb] == 0) {
                order.push_back(nb);
                // The number is the length of the list after the append, so bfsNo[v] = b and
                // order[b - 1] = v stay inverse to each other.
                bfsNo[nb] = static_cast<int>(order.size());
            }
        }
    }
    // The graph falls into separate parts: connected stays false, the final numbers and the band
    // width stay 0, and the two profile vectors stay empty.
    if (static_cast<int>(order.size()) < n)
        return out;

    // Adjacency in breadth-first numbers, each row ascending.
    step(5);
    std::vector<std::vector<int>> adjBfs(n + 1);
    for (int b = 1; b <= n; ++b) {
        const int v = order[b - 1];
        auto &row = adjBfs[b];
        for (int nb : adj[v])
            row.push_back(bfsNo[nb]);
        // The reversed walk reads each row from its end and relies on this order to meet the
        // highest number first.
        std::sort(row.begin(), row.end());
    }

    // Reversed walk: from the last breadth-first node, neighbours from the highest number down.
    step(6);
    std::vector<int> finalOfBfs(n + 1, 0);
    std::vector<int> order2;
    order2.reserve(n);
    // Numbers are handed out downwards from n. In a star entered at a leaf, the breadth-first
    // order is leaf 1, centre 2, leaves 3 and 4; the centre then becomes 3 and the leaves 1, 2 and
    // 4.
    int next = n;
    finalOfBfs[n] = next--;
    order2.push_back(n);
    for (std::size_t k = 0; k < order2.size(); ++k) {
        const auto &row = adjBfs[order2[k]];
        for (auto it = row.rbegin(); it != row.rend(); ++it) {
            if (finalOfBfs[*it] == 0) {
                finalOfBfs[*it] = next--;
                order2.push_back(*it);
            }
        }
    }
    if (static_cast<int>(order2.size()) < n)
        return out;

    // Adjacency in final numbers, rows in final order.
    step(7);
    std::vector<std::vector<int>> adjFinal(n + 1);
    for (int b = 1; b <= n; ++b) {
        auto &row = adjFinal[finalOfBfs[b]];
        for (int c : adjBfs[b])
            row.push_back(finalOfBfs[c]);
    }

    step(8);
    out.connected = true;
    // Goes from sorted position to provisional index to breadth-first number to final number, so
    // the caller can index by its own positions.
    for (int p = 0; p < n; ++p)
        out.finalNumber[p] = finalOfBfs[bfsNo[indexOfPos[p]]];

    // Band width with a reach carried from row to row: a row never ends before the row above it.
    step(9);
    // For the star with edges 1-3, 2-3 and 3-4 the reach e runs 2, 1, 1, 0. The largest gives (2 +
    // 1) * dofPerNode, which is 9 with three unknowns per node.
    int e = 0;
    for (int m = 1; m <= n; ++m) {
        --e;
        for (int c : adjFinal[m])
            e = std::max(e, c - m);
        if (!adjFinal[m].empty())
            out.bandWidth = std::max(out.bandWidth, (e + 1) * dofPerNode);
    }

    step(10);
    out.rowsAbove.assign(n, 0);
    out.columnsRight.assign(n, 0);
    e = 0;
    for (int m = 1; m <= n; ++m) {
        --e;
        int above = 0;
        for (int c : adjFinal[m]) {
            e = std::max(e, c - m);
            // Looks only at direct neighbours and is not carried over: in the same star, row 3 has
            // 2 rows above and row 4 has 1.
            above = std::max(above, m - c);
        }
        out.rowsAbove[m - 1] = above;
        out.columnsRight[m - 1] = e;
    }
    return out;
}

namespace {

// Keeps the sorted numbering of a chapter current: a stale index is rebuilt in slot order.
void ensureSortedIndex(int chap) {
    // An index with a matching count is kept as it is, so a chapter sorted by keys keeps that
    // order here.
    if (dbm_nsrt(chap) != dbm_nrec(chap))
        dbm_sort(chap, "pack");
}

// Pairs each copy with its record number so that it can be written back to the same slot. dbm_get
// copies the chapter's record length, which must therefore not exceed the size of Rec.
template <class Rec> std::vector<std::pair<int, Rec>> readSorted(int chap) {
    ensureSortedIndex(chap);
    std::vector<std::pair<int, Rec>> out;
    Rec rec{};
    for (int p = 1; p <= dbm_nsrt(chap); ++p) {
        const int n = dbm_sget(chap, p, &rec);
        if (n != 0)
            out.emplace_back(n, rec);
    }
    return out;
}

} // namespace

int zadi_bandbreite(int startOffset) {
    ZadiRec &z = zadi_state.zadi;
    zadi_status(11, 0, 0, "Bandbreite optimieren");
    z.bandwidth = 0;
    zadi_status(21, 1, 10, "");

    auto nodes = readSorted<KnotRec>(KAP_KNOT);
    const int n = static_cast<int>(nodes.size());
    std::unordered_map<int, int> posOfNode;
    // If two records carry the same node number, emplace keeps the first position and edges lead
    // to that one.
    for (int p = 0; p < n; ++p)
        posOfNode.emplace(nodes[p].second.number, p);

    std::vector<std::pair<int, int>> edges;
    auto addEdge = [&](int a, int b) {
        auto ia = posOfNode.find(a);
        auto ib = posOfNode.find(b);
        // A member or coupling that names an unknown node adds no edge.
        if (ia != posOfNode.end() && ib != posOfNode.end())
            edges.emplace_back(ia->second, ib->second);
    };
    for (const auto &[recno, stab] : readSorted<StabRec>(KAP_STAB))
        addEdge(stab.node_a, stab.node_b);
    for (const auto &[recno, kopp] : readSorted<KoppRec>(KAP_KOPP))
        addEdge(kopp.node_a, kopp.node_b);

    const int dof = z.dof;
    const BandNumbering band =
        numberNodesForBand(n, startOffset, edges, dof, [](int k) { zadi_status(21, k, 10, ""); });

    for (int p = 0; p < n; ++p) {
        KnotRec &k = nodes[p].second;
        if (band.connected) {
            // Equations count from 0: final number 3 with three unknowns per node starts at
            // equation 6.
            k.first_eq = (band.finalNumber[p] - 1) * dof;
            k.band_above = band.rowsAbove[p];
            k.band_right = band.columnsRight[p];
        } else {
            // Without a numbering, 0 marks the nodes the walk reached and -1 the others; the band
            // fields of the record keep their old values.
            k.first_eq = band.reached[p] ? 0 : -1;
        }
        dbm_put(KAP_KNOT, nodes[p].first, &k);
    }
    z.bandwidth = band.bandWidth;
    return z.bandwidth;
}
