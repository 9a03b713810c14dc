#pragma once
// Convex hulls of the sums a combination's states are made of: one option of each action (none, or one of its load
// cases with its factor), summed. The hull of such sums is the Minkowski sum of the hulls of each action's options,
// so its vertices cost a sum over the actions, not a product. In the plane the sum merges the polygons' edges by
// their angle; in space, for actions of two options (a load case taken or not: a zonotope), each face of the sum
// is spanned by the generators that lie in one plane.
#include <array>
#include <cstdint>
#include <vector>

namespace huelle {

using Punkt2 = std::array<double, 2>;

// The convex hull of p, counter-clockwise from its lowest point (of equal ones the leftmost), without points on
// its edges; a single point or a segment where p spans no area.
std::vector<Punkt2> KonvexeHuelle(std::vector<Punkt2> p);

// A vertex of a hull of sums and the option each action takes there (its place in the action's list).
struct Ecke2 {
    Punkt2 p;
    std::vector<uint32_t> wahl;
};

// The convex hull of every sum of one option per action (optionen: per action its options, at least one), as
// KonvexeHuelle orders it, with a choice of options per vertex: the polygons' edges merged by their angle.
std::vector<Ecke2> SummenHuelle(const std::vector<std::vector<Punkt2>> &optionen);

using Punkt3 = std::array<double, 3>;
// A set of up to 128 generators, a bit each.
using Bits = std::array<uint64_t, 2>;

// Every vertex of the zonotope of the generators g (the sums of any of them, at most 128), each as the set of
// generators whose sum it is, without repeats; in ascending order of the sets. Generators shorter than a
// billionth of the longest count as 0 and are never taken. Directions that differ by less than a relative tol count
// as one, and generators as coplanar where they stand out of a plane by less than tol of their length; the list then
// holds every vertex of such a face, so that it is never short of a vertex of the exact zonotope by more than that.
void ZonotopEcken(const std::vector<Punkt3> &g, std::vector<Bits> &ecken, double tol = 1e-12);

} // namespace huelle
